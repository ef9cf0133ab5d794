// A closed model gives its memory back: after New, or after Open of a small file, that follow a
// large model painted in the window and changed once, the program holds what it held before the
// model. The heap in use is checked under every allocator; the resident set only under glibc's,
// since the address sanitizer's keeps freed blocks in a quarantine of its own.
#include <functional>
#include <string>

#include "../../bench/resident.h"
#include "frame_fixture.h"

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
