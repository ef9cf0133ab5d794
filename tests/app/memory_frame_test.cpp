// A closed model gives its memory back: after New, or after Open of a small file, that follow a
// large model painted in the window and changed once, the program holds what it held before the
// model. The heap in use is checked under every allocator; the resident set only under glibc's,
// since the address sanitizer's keeps freed blocks in a quarantine of its own.
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <string>

#include "../../bench/resident.h"
#include "frame_fixture.h"

namespace {

// What the program asks of glibc's heap, counted by the two functions below since a test reset
// them.
int Trims = 0;
int LowestMmapThreshold = INT_MAX;
int TrimThreshold = -1;  // the last one set, -1 for glibc's own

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

constexpr double kResidentSlack = 30 * bench::kMiB;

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
