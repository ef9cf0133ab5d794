// Feedback picking through the real GL pass of the canvas.
#include "interaction_fixture.h"
#include "model/circle_segments.h"
#include "model/font_file.h"
// The benchmarks' reader of the resident set serves the pick's memory test too.
#include "../../bench/resident.h"

namespace {

using InteractionPick = InteractionTest;

TEST_F(InteractionPick, LineUnderTheCursorAndBesideIt) {
    WithLine();
    const wxPoint mid = At(5, 0);
    EXPECT_EQ(View->Pick(mid.x, mid.y, 7, 7, Active(), false), (PickHit{PickLine, 0}));
    EXPECT_EQ(View->Pick(mid.x, mid.y + 20, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
    EXPECT_TRUE(Rec.History.empty());
}

TEST_F(InteractionPick, BackFacesOnlyWithShift) {
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    Group& g = *View->GetCurrentGroup();
    AddLine(g, 20, 20, 21, 20, grey);  // a line first, so that the triangle ids overlap it
    // Clockwise seen from above: its back faces the viewer.
    const double a[3] = {0, 0, 0}, b[3] = {0, 4, 0}, c[3] = {4, 0, 0};
    AddTriangle(g, a, b, c, grey);
    const wxPoint inside = At(1, 1);
    EXPECT_EQ(View->Pick(inside.x, inside.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
    EXPECT_EQ(View->Pick(inside.x, inside.y, 7, 7, Active(), true), (PickHit{PickTriangle, 0}));
}

TEST_F(InteractionPick, TooManyElementsUnderTheCursorIsReported) {
    const float white[3] = {1, 1, 1};
    Group& g = *View->GetCurrentGroup();
    for (int i = 0; i < 600; ++i) AddLine(g, -1, 0.0001 * i, 1, 0.0001 * i + 0.00001, white);
    const wxPoint centre = At(0, 0);
    EXPECT_EQ(View->Pick(centre.x, centre.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
    ASSERT_EQ(Rec.History.size(), 1u);
    EXPECT_EQ(Rec.History[0], "Too many elements under cursor");
}

TEST_F(InteractionPick, StoredGroupsAndPrintPageTakeTheirRanges) {
    const float white[3] = {1, 1, 1};
    Group* stored = View->GetStore()->NewGroup();
    AddLine(*stored, -5, 5, 5, 5, white);
    WithLine();
    Doc.PrintWindow = {-8, -8, -6, -6};
    Doc.PageCount = 1;
    Doc.PrintPageShown = 1;
    const wxPoint onGroup = At(0, 5), onLine = At(5, 0), onPage = At(-7, -8);
    EXPECT_EQ(View->Pick(onGroup.x, onGroup.y, 7, 7, Active(), false), (PickHit{PickGroup, 0}));
    EXPECT_EQ(View->Pick(onLine.x, onLine.y, 7, 7, Active(), false), (PickHit{PickLine, 0}));
    EXPECT_EQ(View->Pick(onPage.x, onPage.y, 7, 7, Active(), false).kind, PickPrintPage);
    // In group-edit mode neither stored groups nor the pages are candidates.
    Doc.GroupEditFlag = 1;
    EXPECT_EQ(View->Pick(onGroup.x, onGroup.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
    EXPECT_EQ(View->Pick(onPage.x, onPage.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
}

// An arc is picked along the polyline it is drawn as, not along its true circle, also after a
// vertex moved: four segments make a circle of radius 8 the square through (±8, 0) and (0, ±8).
TEST_F(InteractionPick, ArcsArePickedAlongTheirDrawnSegments) {
    struct SegmentsScope {
        int saved = GetCircleSegments();
        ~SegmentsScope() { SetCircleSegments(saved); }
    } scope;
    SetCircleSegments(4);
    const float white[3] = {1, 1, 1};
    Group& g = *View->GetCurrentGroup();
    const double centre[3] = {0, 0, 0}, start[3] = {8, 0, 0};
    Arc& circle = *g.AddArc(centre, start, start, 2, white, nullptr);
    const wxPoint onChord = At(4, 4), onCircle = At(8 / std::sqrt(2.0), 8 / std::sqrt(2.0));
    EXPECT_EQ(View->Pick(onChord.x, onChord.y, 7, 7, Active(), false), (PickHit{PickArc, 0}));
    EXPECT_EQ(View->Pick(onCircle.x, onCircle.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));

    // The records moved in place, as the property page moves them.
    circle.centre->x += 2;
    circle.start->x += 2;
    const wxPoint moved = At(6, 4);
    EXPECT_EQ(View->Pick(moved.x, moved.y, 7, 7, Active(), false), (PickHit{PickArc, 0}));
    EXPECT_EQ(View->Pick(onChord.x, onChord.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));
}

}  // namespace

namespace {

// A text of 65,536 characters in one line, half a unit high: its box runs far past the
// viewport, and only the strokes near the cursor can reach the pick box. Picking it finds it where
// its letters are, and holds no more memory than a short text would.
TEST_F(InteractionPick, LongTextIsPickedWithoutHoldingItsStrokes) {
    InstallFontFileLoader();
    wxString letters;
    for (int i = 0; i < 65536; ++i) letters += static_cast<wxChar>('A' + i % 26);
    const float white[3] = {1, 1, 1};
    const double insertion[3] = {0, 0, 0};
    Group& g = *View->GetCurrentGroup();
    g.AddText(letters, insertion, 7, 0, 2, 0, 0.5, white, nullptr, "stdtext");  // bottom left at the origin
    ASSERT_GT(g.texts[0].width, 1000);
    const wxPoint onLetters = At(0.3, 0.25), below = At(0.3, -0.6);
    EXPECT_EQ(View->Pick(below.x, below.y, 7, 7, Active(), false), (PickHit{PickNothing, 0}));

    if (!bench::ResetResidentPeak()) GTEST_SKIP() << "the resident peak cannot be reset here";
    const double before = bench::ResidentBytes();
    bench::ResetResidentPeak();
    EXPECT_EQ(View->Pick(onLetters.x, onLetters.y, 7, 7, Active(), false), (PickHit{PickText, 0}));
    EXPECT_LT(bench::ResidentPeakBytes() - before, 32.0 * 1024 * 1024) << "the pick's peak grew by more than 32 MB";
    EXPECT_TRUE(Rec.History.empty()) << "the feedback buffer held what reached the pick box";
}

}  // namespace
