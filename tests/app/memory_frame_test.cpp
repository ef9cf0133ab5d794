// A closed model gives its memory back: after New, or after Open of a small file, that follow a
// large model painted in the window and changed once, the program holds what it held before the
// model. The heap in use is checked under every allocator; the resident set only under glibc's,
// since the address sanitizer's keeps freed blocks in a quarantine of its own. And the program
// asks glibc's heap to keep or hand back memory when the paints after a read want it so. A model
// of many small groups costs in proportion to what its groups hold.
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/resident.h"
#include "files/zkv_file.h"
#include "frame_fixture.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "view/gl_headers.h"
#include "view/tutform_area.h"

namespace {

// What the program asks of glibc's heap, counted by the two functions below since a test reset
// them.
int Trims = 0;
int LowestMmapThreshold = INT_MAX;
int TrimThreshold = -1;  // the last one set, -1 for glibc's own
int Lowerings = 0;       // times the trim threshold was set to glibc's own or below

// glibc's own trim threshold.
constexpr int kGlibcTrimThreshold = 128 * 1024;

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Defined in the test program, these take the program's calls; each is handed on to the
// allocator's own.
extern "C" int malloc_trim(std::size_t pad) noexcept {
    ++Trims;
    static const auto next = Next<int (*)(std::size_t)>("malloc_trim");
    return next ? next(pad) : 0;
}

extern "C" int mallopt(int param, int value) noexcept {
    if (param == M_MMAP_THRESHOLD) LowestMmapThreshold = std::min(LowestMmapThreshold, value);
    if (param == M_TRIM_THRESHOLD) TrimThreshold = value;
    if (param == M_TRIM_THRESHOLD && value <= kGlibcTrimThreshold) ++Lowerings;
    static const auto next = Next<int (*)(int, int)>("mallopt");
    return next ? next(param, value) : 0;
}

namespace {

// A terrain as a DXF of 3DFACEs, two a cell, each face's fourth corner repeating its third.
std::string TerrainDxf(int cells) {
    std::string out = "0\nSECTION\n2\nENTITIES\n";
    auto face = [&](const int (&c)[3][2]) {
        out += "0\n3DFACE\n8\n0\n";
        for (int k = 0; k < 4; ++k) {
            const int* p = c[k < 3 ? k : 2];
            for (int axis = 0; axis < 3; ++axis) {
                const int value = axis < 2 ? p[axis] : (p[0] * 7 + p[1] * 3) % 11;
                out += std::to_string(10 * (axis + 1) + k) + "\n" + std::to_string(value) + "\n";
            }
        }
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            face({{i, j}, {i + 1, j}, {i + 1, j + 1}});
            face({{i, j}, {i + 1, j + 1}, {i, j + 1}});
        }
    return out + "0\nENDSEC\n0\nEOF\n";
}

// A grid of triangles, two a cell, saved as the program's own model.
void WriteGridZkv(const wxString& path, int cells) {
    Group main;
    GroupStore store;
    TriangleData t;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const double a[3] = {double(i), double(j), 0}, b[3] = {i + 1.0, double(j), 1},
                         c[3] = {i + 1.0, j + 1.0, 0}, d[3] = {double(i), j + 1.0, 1};
            t.SetVertex1(a), t.SetVertex2(b), t.SetVertex3(c);
            main.AddTriangle(t);
            t.SetVertex2(c), t.SetVertex3(d);
            main.AddTriangle(t);
        }
    ASSERT_TRUE(ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings()));
}

constexpr double kResidentSlack = 30 * bench::kMiB;

enum class Element { Line, Triangle };

// Groups of one line or one lit triangle each, side by side, every one a root of its own, saved
// as the program's own model.
void WriteGroupsZkv(const wxString& path, int groups, Element element) {
    Group main;
    GroupStore store;
    LineData line;
    TriangleData triangle;
    triangle.SetNormal1(0, 0, 1), triangle.SetNormal2(0, 0, 1), triangle.SetNormal3(0, 0, 1);
    for (int i = 0; i < groups; ++i) {
        const double x = (i % 50) * 2.0, y = (i / 50) * 2.0;
        if (element == Element::Line) {
            line.Set(x, y, 0, x + 1, y + 1, 0);
            store.NewGroup()->AddLine(line);
        } else {
            triangle.SetVertex1(x, y, 0), triangle.SetVertex2(x + 1, y, 0), triangle.SetVertex3(x, y + 1, 0);
            store.NewGroup()->AddTriangle(triangle);
        }
    }
    ASSERT_TRUE(ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings()));
}

}  // namespace

class MemoryFrameTest : public ScratchDirFrameTest {
protected:
    MemoryFrameTest() : ScratchDirFrameTest("marbolt-memory-") {}

    void OpenPath(const wxString& path) {
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        Frame->OnOpen(open);
    }

    // As the window paints after a change, then again while nothing changes, which compiles the
    // model's display lists.
    void Paint() {
        ASSERT_TRUE(Frame->GetView()->RenderWithoutSwap());
        ASSERT_TRUE(Frame->GetView()->RenderWithoutSwap(true));
    }

    // What the window's loop does once a paint is done.
    void Idle() { wxTheApp->ProcessPendingEvents(); }

    // A model of many small groups costs memory in proportion to what the groups hold: a group of
    // one line or one triangle, opened, painted, replayed and listed, holds at most 4 KB of heap.
    // Counted between two models of different sizes, each opened over the other, so that what any
    // painted model costs once (the renderer's frame) does not count as the groups'.
    double HeapPerShownGroup(Element element) {
        const int fewer = 4000, more = 20000;
        WriteGroupsZkv(PathOf("fewer.zkv"), fewer, element);
        WriteGroupsZkv(PathOf("more.zkv"), more, element);
        MakePaintedFrame();
        Paint();
        Idle();
        auto shown = [&](const char* name, int groups) {
            OpenPath(PathOf(name));
            Paint();
            Idle();
            EXPECT_EQ(Frame->GetDocument().Store->GetCount(), groups);
            return bench::HeapInUseBytes();
        };
        const double withFewer = shown("fewer.zkv", fewer);
        const double withMore = shown("more.zkv", more);
        return (withMore - withFewer) / (more - fewer);
    }
};

TEST_F(MemoryFrameTest, AClosedModelGivesItsMemoryBack) {
    // Large enough that its cost stands well above 30 MB where the resident set is checked.
    const int cells = bench::HeapIsSanitizers() ? 160 : 400;
    WriteBytes(PathOf("terrain.dxf"), TerrainDxf(cells));
    WriteBytes(PathOf("small.dxf"), TerrainDxf(1));
    MakePaintedFrame();
    Paint();
    const double heapAtStart = bench::HeapInUseBytes(), residentAtStart = bench::ResidentBytesAsIs();

    const struct {
        const char* name;
        std::function<void()> close;
    } closings[] = {
        {"New", [&] { wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxNO)); }},
        {"Open of a small file",
         [&] { wxTEST_DIALOG(OpenPath(PathOf("small.dxf")), wxExpectModal<wxMessageDialog>(wxNO)); }},
    };
    for (const auto& closing : closings) {
        OpenPath(PathOf("terrain.dxf"));
        Paint();
        ASSERT_EQ(Frame->GetDocument().CurrentGroup->triangles.GetCount(), 2 * cells * cells);
        const double model = bench::HeapInUseBytes() - heapAtStart;
        // One change: an undo level now holds a copy of the model.
        DrawLine();
        closing.close();
        Paint();
        EXPECT_LT(bench::HeapInUseBytes() - heapAtStart, model / 8)
            << closing.name << ": the model held " << model / bench::kMiB << " MB of heap";
        if (!bench::HeapIsSanitizers()) {
            EXPECT_LT(bench::ResidentBytesAsIs() - residentAtStart, kResidentSlack) << closing.name;
        }
    }
}

// glibc raises its threshold for blocks served by a mapping of their own up to this, each time
// such a block is freed, unless a program sets the threshold itself.
constexpr int kGlibcHighestMmapThreshold = 32 * 1024 * 1024;

// A read leaves the heap as the paints want it. The pages the closed model freed wait for the
// model read, whose first paint reuses them, rather than being handed back before it and faulted
// in again; only a much smaller model, or none, gives them back. And the heap is never set back
// to serve large blocks by mappings of their own, which glibc would then no longer adapt.
TEST_F(MemoryFrameTest, ReadingLeavesTheHeapToThePaintsAfterIt) {
    const int cells = 60;
    WriteBytes(PathOf("terrain.dxf"), TerrainDxf(cells));
    WriteBytes(PathOf("small.dxf"), TerrainDxf(1));
    MakePaintedFrame();
    Paint();
    Trims = 0;
    LowestMmapThreshold = INT_MAX;

    OpenPath(PathOf("terrain.dxf"));
    Paint();
    EXPECT_EQ(Trims, 0) << "Open of a model into an empty window and its paint";
    // The model's pages wait for the same model read again, while it is shown.
    OpenPath(PathOf("terrain.dxf"));
    Paint();
    ASSERT_EQ(Frame->GetDocument().CurrentGroup->triangles.GetCount(), 2 * cells * cells);
    EXPECT_EQ(Trims, 0) << "Open of the model shown and its paint";

    OpenPath(PathOf("small.dxf"));
    Paint();
    EXPECT_GE(Trims, 1) << "a small model in place of a large one gives the pages back";
    Trims = 0;
    OpenPath(PathOf("terrain.dxf"));
    Paint();
    const int keptThreshold = TrimThreshold;
    EXPECT_GE(keptThreshold, 256 * 1024 * 1024) << "the heap keeps the freed memory of a painted model";
    SendMenu(111);  // New
    // The model's tables filled on threads of their own lie in heaps a trim leaves alone: they
    // go back only as they are freed, below the trim threshold.
    EXPECT_LE(TrimThreshold, 128 * 1024) << "New hands the model's memory back as it is freed";
    Paint();
    EXPECT_GE(Trims, 1) << "New gives the pages back";
    OpenPath(PathOf("terrain.dxf"));
    EXPECT_EQ(TrimThreshold, keptThreshold) << "a read keeps what it frees for the model it builds";
    Paint();
    EXPECT_EQ(TrimThreshold, keptThreshold);
    EXPECT_GE(LowestMmapThreshold, kGlibcHighestMmapThreshold)
        << "the heap was set to map blocks of " << LowestMmapThreshold << " bytes on their own";
}

// A model read over another hands back what the closed one left in the heaps of the threads that
// read it, which no trim reaches, once the new one is painted: not during the read, which reuses
// that memory, nor in its first paint. The window's own heap keeps what its paints free, and New
// after it hands the rest back.
TEST_F(MemoryFrameTest, AModelReadOverAnotherHandsTheReadersHeapsBackOnceItIsPainted) {
    WriteGridZkv(PathOf("grid.zkv"), 40);
    WriteBytes(PathOf("terrain.dxf"), TerrainDxf(40));
    MakePaintedFrame();
    Paint();
    OpenPath(PathOf("grid.zkv"));
    Paint();
    Idle();
    ASSERT_EQ(Frame->GetDocument().CurrentGroup->triangles.GetCount(), 2 * 40 * 40);
    const int keptThreshold = TrimThreshold;
    ASSERT_GE(keptThreshold, 256 * 1024 * 1024);

    Trims = 0;
    Lowerings = 0;
    OpenPath(PathOf("terrain.dxf"));
    ASSERT_EQ(Frame->GetDocument().CurrentGroup->triangles.GetCount(), 2 * 40 * 40);
    EXPECT_EQ(Lowerings, 0) << "the read keeps the memory of the closed model for the one it builds";
    ASSERT_TRUE(Frame->GetView()->RenderWithoutSwap());
    EXPECT_EQ(Lowerings, 0) << "the first paint of the model read pays nothing for it";
    Idle();
    EXPECT_GE(Lowerings, 1) << "once it is painted, the readers' heaps go back";
    EXPECT_EQ(TrimThreshold, keptThreshold) << "the heap keeps what the paints free";
    EXPECT_EQ(Trims, 0) << "the pages the paints reuse stay";

    Lowerings = 0;
    for (int i = 0; i < 2; ++i) {
        Paint();
        Idle();
    }
    EXPECT_EQ(Lowerings, 0) << "later paints leave the heaps alone";
    SendMenu(111);  // New
    Paint();
    EXPECT_GE(Trims, 1) << "New gives the pages back";
    EXPECT_GE(Lowerings, 1) << "New hands the model's memory back as it is freed";
}

// New after a large model hands back what the renderer kept of its frames (30 MB after this one)
// and draws on in a new GL context, set up as at start. After a small model New keeps the
// context, whose first compiles the next paints would pay again.
TEST_F(MemoryFrameTest, NewAfterALargeModelDrawsOnInANewContext) {
    const int cells = 390;
    WriteBytes(PathOf("terrain.dxf"), TerrainDxf(cells));
    WriteBytes(PathOf("small.dxf"), TerrainDxf(1));
    MakePaintedFrame();
    TuTFormArea* view = Frame->GetView();
    OpenPath(PathOf("small.dxf"));
    Paint();
    const wxGLContext* kept = view->GetContext();
    SendMenu(111);  // New
    Paint();
    EXPECT_EQ(view->GetContext(), kept) << "New after a small model";

    const double heapAtStart = bench::HeapInUseBytes();
    OpenPath(PathOf("terrain.dxf"));
    Paint();
    ASSERT_EQ(Frame->GetDocument().CurrentGroup->triangles.GetCount(), 2 * cells * cells);
    // As a model's view settings set it.
    Frame->GetDocument().BackgroundColour = {0.25f, 0.5f, 0.75f};
    view->ResetLayout();
    SendMenu(111);
    Paint();
    EXPECT_NE(view->GetContext(), kept) << "New after a large model";
    EXPECT_LT(bench::HeapInUseBytes() - heapAtStart, 8 * bench::kMiB);

    // The new context clears to the model's background and draws the next model.
    const wxSize size = view->GetClientSize() * view->GetContentScaleFactor();
    auto pixels = [&] {
        std::vector<unsigned char> rgb(static_cast<std::size_t>(size.x) * size.y * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    const auto background = [](const unsigned char* p) { return p[0] == 64 && p[1] == 128 && p[2] == 191; };
    const std::vector<unsigned char> empty = pixels();
    EXPECT_TRUE(background(&empty[(20 * size.x + 20) * 3]));
    OpenPath(PathOf("small.dxf"));
    Paint();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<unsigned char> drawn = pixels();
    int changed = 0;
    for (std::size_t at = 0; at < drawn.size(); at += 3) changed += background(&empty[at]) && !background(&drawn[at]);
    EXPECT_GT(changed, size.x * size.y / 20) << "the small model's faces fill much of each viewport";
}

TEST_F(MemoryFrameTest, AGroupOfOneLineCostsLittleInTheWindow) {
    EXPECT_LT(HeapPerShownGroup(Element::Line), 4096.0) << "bytes a group, shown";
}

// Each group of one triangle is drawn, then replayed while the model stays still.
TEST_F(MemoryFrameTest, AGroupOfOneTriangleCostsLittleInTheWindow) {
    EXPECT_LT(HeapPerShownGroup(Element::Triangle), 4096.0) << "bytes a group, shown";
}
