// Models of many groups, as other programs write them: File > Open of native models of 5,000,
// 20,000 and 80,000 groups of one line each in the program's window, and Insert's read and build
// of OBJ files of 10,000, 40,000 and 160,000 objects of one triangle and of 3DS files of 5,000
// and 20,000 meshes of one triangle. Beside each, the same elements in one group, which must not
// get slower. Then File > Insert in the program's window, with its progress window, of a 3DS
// file of 5,000 meshes and an OBJ file of 5,000 objects, which should cost alike. Each window
// Open and Insert is a process of its own. Times are in ms.
//
// The store of earlier trees takes time in the square of its groups; there the largest sizes
// would take minutes a run, so a tree whose store has no SetGroupId skips them (their figures
// from that tree are in the notes that go with this change).
// Needs a display for the window Opens: run under Xvfb.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "app/tutform.h"
#include "bench_support.h"
#include "child_run.h"
#include "document/document_state.h"
#include "files/loader_3ds.h"
#include "files/obj_file.h"
#include "files/zkv_file.h"
#include "large_models.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "program_window.h"
#include "window_open.h"

namespace {

constexpr int kInsertMenu = 105;

// Whether the store of this tree adds a group in the same time however many it holds.
template <class S, class = void>
struct LinearStore : std::false_type {};
template <class S>
struct LinearStore<S, std::void_t<decltype(&S::SetGroupId)>> : std::true_type {};
constexpr bool kLinearStore = LinearStore<GroupStore>::value;

std::string TempPath(const std::string& name) {
    return (wxFileName::GetTempDir() + "/marbolt_many_groups_" + name).ToStdString();
}

// groups groups of one line each, or one group of that many lines, written by the program's
// own writer. The groups go straight into the store's table with their ids and root links, so
// that the file is made in time linear in its groups in every tree.
void WriteLinesZkv(const std::string& path, int count, bool oneGroup) {
    Group main;
    GroupStore store;
    Group* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        Group* g = nullptr;
        if (oneGroup && previous != nullptr) {
            g = previous;
        } else {
            g = store.groups.Append(std::make_unique<Group>(0));
            g->id = 300 + i;
            g->index = i;
            g->prev = previous;
            if (previous != nullptr) previous->next = g;
        }
        LineData l;
        l.Set(i, 0, 0, i, 1, 0.5);
        g->AddLine(l);
        previous = g;
    }
    store.SetFirstRoot(0);
    ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings());
}

// An exporter's OBJ: an `o` object for each triangle, or one object holding all of them (its
// vertices first: a line between faces ends the reader's run of faces, and with it the group).
void WriteObj(const std::string& path, int count, bool oneObject) {
    std::string text = "# many objects\n";
    char line[96];
    auto vertices = [&](int i) {
        const int x = i % 400, y = i / 400;
        std::snprintf(line, sizeof line, "v %d %d 0\nv %d %d 0\nv %d %d 1\n", x, y, x + 1, y, x, y + 1);
        text += line;
    };
    auto face = [&](int i) {
        std::snprintf(line, sizeof line, "f %d %d %d\n", 3 * i + 1, 3 * i + 2, 3 * i + 3);
        text += line;
    };
    if (oneObject) {
        text += "o all\n";
        for (int i = 0; i < count; ++i) vertices(i);
        for (int i = 0; i < count; ++i) face(i);
    } else {
        for (int i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "o part%d\n", i);
            text += line;
            vertices(i);
            face(i);
        }
    }
    bench::SaveBytes(path, text);
}

// A 3DS file: a mesh object for each triangle, or one mesh holding all of them.
class Bytes3ds {
public:
    std::string out;
    size_t Open(uint16_t id) {
        U16(id);
        const size_t at = out.size();
        U32(0);
        return at;
    }
    void Close(size_t at) {
        const uint32_t length = static_cast<uint32_t>(out.size() - at + 2);
        std::memcpy(&out[at], &length, 4);
    }
    void U16(uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
    void U32(uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
    void F32(float v) { out.append(reinterpret_cast<const char*>(&v), 4); }
    void Name(const std::string& s) { out.append(s.c_str(), s.size() + 1); }
};

void Mesh3ds(Bytes3ds& b, const std::string& name, int first, int count) {
    const size_t object = b.Open(k3dsObject);
    b.Name(name);
    const size_t mesh = b.Open(k3dsMesh);
    const size_t vertices = b.Open(k3dsVertexList);
    b.U16(static_cast<uint16_t>(3 * count));
    for (int i = first; i < first + count; ++i) {
        const float x = static_cast<float>(i % 400), y = static_cast<float>(i / 400);
        for (float p : {x, y, 0.0f, x + 1, y, 0.0f, x, y + 1, 1.0f}) b.F32(p);
    }
    b.Close(vertices);
    const size_t faces = b.Open(k3dsFaceList);
    b.U16(static_cast<uint16_t>(count));
    for (int k = 0; k < count; ++k) {
        for (int c = 0; c < 3; ++c) b.U16(static_cast<uint16_t>(3 * k + c));
        b.U16(7);
    }
    b.Close(faces);
    b.Close(mesh);
    b.Close(object);
}

void Write3ds(const std::string& path, int count, bool oneMesh) {
    Bytes3ds b;
    const size_t main = b.Open(k3dsMain);
    const size_t editor = b.Open(k3dsEditor);
    if (oneMesh)
        Mesh3ds(b, "all", 0, count);
    else
        for (int i = 0; i < count; ++i) Mesh3ds(b, "part" + std::to_string(i), i, 1);
    b.Close(editor);
    b.Close(main);
    bench::SaveBytes(path, b.out);
}

std::string ZkvName(int count, bool oneGroup) {
    return "lines_" + std::to_string(count) + (oneGroup ? "_one.zkv" : "_groups.zkv");
}
std::string ObjName(int count, bool oneObject) {
    return "tri_" + std::to_string(count) + (oneObject ? "_one.obj" : "_objects.obj");
}
std::string Name3ds(int count, bool oneMesh) {
    return "tri_" + std::to_string(count) + (oneMesh ? "_one.3ds" : "_meshes.3ds");
}

// Answers Insert's file dialog with the path and keeps when it did, so that the time of the
// chooser stays out of the figure.
class AnswerFileDialog : public wxModalDialogHook {
public:
    explicit AnswerFileDialog(const wxString& path) : path_(path) { Register(); }
    ~AnswerFileDialog() override { Unregister(); }
    std::chrono::steady_clock::time_point answered;

protected:
    int Enter(wxDialog* dialog) override {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (files == nullptr) return wxID_NONE;
        files->SetPath(path_);
        // The toolkit's chooser takes a new folder asynchronously.
        for (int i = 0; i < 200 && files->GetPath() != path_; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        answered = std::chrono::steady_clock::now();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString path_;
};

// The child: File > Insert of the file into the program's empty window, from the file dialog's
// answer to the end of the command; prints the ms and the count of stored groups.
int RunInsert(int argc, char** argv, const std::string& path) {
    if (!bench::StartWx(argc, argv)) return 2;
    bench::ProgramWindow program("many_groups_insert");
    TuTForm& frame = program.Frame();
    wxTheApp->ProcessPendingEvents();
    AnswerFileDialog answer(path);
    bench::Menu(frame, kInsertMenu);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - answer.answered).count();
    std::printf("%f %d\n", ms, frame.GetDocument().Store->GetCount());
    std::fflush(stdout);
    return 0;
}

void BM_OpenZkv(benchmark::State& state, bool oneGroup) {
    const int count = static_cast<int>(state.range(0));
    if (!kLinearStore && !oneGroup && count > 20000) {
        state.SkipWithError("skipped: quadratic store");
        return;
    }
    bench::TimeWindowRuns(state, TempPath(ZkvName(count, oneGroup)));
}

// Insert's read and build of an exchange file into an empty model, without the window: load
// gives 0 for a file read and built.
template <class Load>
void InsertInto(benchmark::State& state, Load load) {
    int groups = 0;
    for (auto _ : state) {
        Group main;
        GroupStore store;
        DocumentState document;
        document.Store = &store;
        document.CurrentGroup = &main;
        wxString refusal;
        const auto before = std::chrono::steady_clock::now();
        const int result = load(document, refusal);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (result != 0) {
            state.SkipWithError(("refused: " + refusal.ToStdString()).c_str());
            return;
        }
        state.SetIterationTime(s);
        groups = store.GetCount();
    }
    state.counters["groups"] = groups;
}

void BM_InsertObj(benchmark::State& state, bool oneObject) {
    const int count = static_cast<int>(state.range(0));
    if (!kLinearStore && !oneObject && count > 10000) {
        state.SkipWithError("skipped: quadratic store");
        return;
    }
    const std::string path = TempPath(ObjName(count, oneObject));
    InsertInto(state, [&](DocumentState& document, wxString& refusal) {
        ObjFile reader;
        const int result = reader.Load(path, &document, nullptr);
        refusal = reader.LastRefusal();
        return result;
    });
}

void BM_Insert3ds(benchmark::State& state, bool oneMesh) {
    const std::string path = TempPath(Name3ds(static_cast<int>(state.range(0)), oneMesh));
    InsertInto(state, [&](DocumentState& document, wxString& refusal) {
        Loader3ds reader;
        const int result = reader.Load(path, &document, nullptr);
        refusal = reader.LastRefusal();
        return result != 0 ? result : reader.BuildGroups(&document, nullptr);
    });
}

// File > Insert in the window: a 3DS file of meshes (true) or an OBJ file of objects (false).
void BM_InsertWindow(benchmark::State& state, bool meshes) {
    const int count = static_cast<int>(state.range(0));
    bench::TimeWindowRuns(state, TempPath(meshes ? Name3ds(count, false) : ObjName(count, false)), "--insert");
}

const std::vector<int> kZkvSizes = {5000, 20000, 80000};
const std::vector<int> kObjSizes = {10000, 40000, 160000};
const std::vector<int> k3dsSizes = {5000, 20000};
const std::vector<int> kWindowInsertSizes = {5000};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--window") return bench::OpenInWindow(1, argv, argv[2], "many_groups");
    if (argc == 3 && std::string(argv[1]) == "--insert") return RunInsert(1, argv, argv[2]);
    wxInitializer init;
    DataDir::Set(MARBOLT_DATA_DIR);
    for (bool one : {false, true}) {
        for (int n : kZkvSizes) WriteLinesZkv(TempPath(ZkvName(n, one)), n, one);
        for (int n : kObjSizes) WriteObj(TempPath(ObjName(n, one)), n, one);
        for (int n : k3dsSizes) Write3ds(TempPath(Name3ds(n, one)), n, one);
    }
    for (int n : kWindowInsertSizes) {
        WriteObj(TempPath(ObjName(n, false)), n, false);
        Write3ds(TempPath(Name3ds(n, false)), n, false);
    }
    auto add = [](const char* name, void (*fn)(benchmark::State&, bool), bool one, const std::vector<int>& sizes) {
        auto* b = benchmark::RegisterBenchmark(name, fn, one)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
        for (int n : sizes) b->Arg(n);
    };
    add("BM_OpenZkv_groups", BM_OpenZkv, false, kZkvSizes);
    add("BM_OpenZkv_one_group", BM_OpenZkv, true, kZkvSizes);
    add("BM_InsertObj_objects", BM_InsertObj, false, kObjSizes);
    add("BM_InsertObj_one_object", BM_InsertObj, true, kObjSizes);
    add("BM_Insert3ds_meshes", BM_Insert3ds, false, k3dsSizes);
    add("BM_Insert3ds_one_mesh", BM_Insert3ds, true, k3dsSizes);
    add("BM_InsertWindow_3ds_meshes", BM_InsertWindow, true, kWindowInsertSizes);
    add("BM_InsertWindow_obj_objects", BM_InsertWindow, false, kWindowInsertSizes);
    bench::RunBenchmarks(argc, argv);
    for (bool one : {false, true}) {
        for (int n : kZkvSizes) std::remove(TempPath(ZkvName(n, one)).c_str());
        for (int n : kObjSizes) std::remove(TempPath(ObjName(n, one)).c_str());
        for (int n : k3dsSizes) std::remove(TempPath(Name3ds(n, one)).c_str());
    }
    for (int n : kWindowInsertSizes) {
        std::remove(TempPath(ObjName(n, false)).c_str());
        std::remove(TempPath(Name3ds(n, false)).c_str());
    }
    return 0;
}
