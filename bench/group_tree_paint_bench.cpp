// Painting cost of many placed groups: 5,000 trees of four linked groups, each turned about a skew
// axis and holding one line and one triangle, so that placing the groups, not their elements,
// is what a paint spends. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include "view_window.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

// 5,000 trees of four groups each make 20,000 groups, every one holding one line and one triangle.
constexpr int kTrees = 5000, kDepth = 4;
TuTFormArea* View = nullptr;

// Every group gets a copy of the same line and triangle. Roots sit on a grid 100 wide at 3-unit
// steps (tree 250's root lands at (150, 6)), and each child sits at (1.5, 0.5) from its parent.
void FillTrees(GroupStore& store) {
    const float colour[3] = {0.7f, 0.6f, 0.5f};
    LineData line;
    line.SetColour1(colour), line.SetColour2(colour);
    line.Set(0, 0, 0, 1, 0.5, 0.25);
    TriangleData t;
    t.SetColour1(colour), t.SetColour2(colour), t.SetColour3(colour);
    t.SetVertex1(0, 0, 0), t.SetVertex2(1, 0, 0), t.SetVertex3(0, 1, 0);
    t.SetNormal1(0, 0, 1), t.SetNormal2(0, 0, 1), t.SetNormal3(0, 0, 1);
    for (int i = 0; i < kTrees; ++i) {
        Group* parent = nullptr;
        for (int d = 0; d < kDepth; ++d) {
            Group* g = store.NewGroup();
            g->position[0] = parent ? 1.5 : (i % 100) * 3.0;
            g->position[1] = parent ? 0.5 : (i / 100) * 3.0;
            // The first angle grows with the tree's index, so no two trees are turned alike.
            g->rotation[0] = 0.1 * d + 0.001 * i, g->rotation[1] = 0.2, g->rotation[2] = 0.3 * d;
            g->ApplyPosition();
            g->AnglesToMatrix();
            g->AddLine(line);
            g->AddTriangle(t);
            if (parent) store.Link(parent, g);
            parent = g;
        }
    }
    // Placements and world matrices are worked out once, after every link is made.
    store.ApplyPlacements();
    store.UpdateWorldMatrices();
}

// The roots span x 0 to 297 and y 0 to 147, so the view is shifted by (-150, -75) to centre them,
// with a half height of 160 to fit them.
void FrameTheTrees(TuTFormArea& view) {
    Viewport& vp = *view.GetActiveViewport();
    vp.ViewMatrix[12] = -150;
    vp.ViewMatrix[13] = -75;
    view.SetHalfHeight(vp, 160);
}

// The two paint runs differ only in their last argument.
void BM_PaintGroupTreesChanged(benchmark::State& state) { bench::PaintEachIteration(*View, state, false); }
void BM_PaintGroupTreesStill(benchmark::State& state) { bench::PaintEachIteration(*View, state, true); }
BENCHMARK(BM_PaintGroupTreesChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_PaintGroupTreesStill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    DocumentState doc;
    return bench::RunInViewWindow(argc, argv, doc, View, [](TuTFormArea& view) {
        // The grid is turned off in every viewport so that only the trees are painted.
        for (int i = 0; i < kViewportCount; ++i) view.GetViewport(i)->ShowGrid = 0;
        FillTrees(*view.GetStore());
        FrameTheTrees(view);
    });
}
