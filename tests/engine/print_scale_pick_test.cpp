// The print-window pick driven through the engine: corners in any order and form, rejected
// data, the ways it is cancelled, and the flag that turns the rubber band into the print
// rectangle while it runs.
#include "engine_fixture.h"

namespace {

// Start runs the command and requires it to be waiting for input; ExpectWindow checks all four
// stored corners; ExpectIdle checks what every ending of the pick must restore.
class PrintPick : public EngineTest {
protected:
    void Start() {
        Engine->Execute("PrintScalePickWindow");
        ASSERT_TRUE(Engine->IsRunning());
    }
    void ExpectWindow(double x0, double y0, double x1, double y1) {
        EXPECT_DOUBLE_EQ(Document.PrintWindow.x0, x0);
        EXPECT_DOUBLE_EQ(Document.PrintWindow.y0, y0);
        EXPECT_DOUBLE_EQ(Document.PrintWindow.x1, x1);
        EXPECT_DOUBLE_EQ(Document.PrintWindow.y1, y1);
    }
    // After any ending the command has stopped, the print-rectangle flag and the rubber band are
    // both 0, the input mode is back to 5 from the 4 it holds while picking, and the prompt is the
    // idle one.
    void ExpectIdle() {
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Document.PrintWindowPick, 0);
        EXPECT_EQ(Document.RubberBand.Shown, 0);
        EXPECT_EQ(Document.InputMode, 5);
        EXPECT_EQ(Events.Prompt(), "Command:");
    }
};

TEST_F(PrintPick, TwoCornersBecomeTheOrderedWindowAndTheFrameFitsIt) {
    // A known window set beforehand shows that the first corner alone writes nothing to it.
    Document.PrintWindow = {0, 0, 10, 12.98};
    const int levels = Engine->GetUndoCount();
    Start();
    EXPECT_TRUE(Events.History().empty()) << "no title line";
    EXPECT_EQ(Events.Prompt(), "pickpoint 1:");
    EXPECT_EQ(Document.InputMode, 4);
    EXPECT_EQ(Document.PrintWindowPick, 1);

    // Set before the first corner, so the BandBaseColour check shows that the band takes its base
    // colour from the current colour when it is shown.
    Document.CurrentColour = {0.25f, 0.75f, 0.5f};
    Type("8,1");
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Events.Prompt(), "pickpoint 2:");
    EXPECT_EQ(Document.RubberBand.Shown, 1);
    EXPECT_EQ(Document.RubberBand.x, 8);
    EXPECT_EQ(Document.RubberBand.y, 1);
    EXPECT_EQ(Document.BandBaseColour.g, 0.75f);
    EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 0);
    ExpectWindow(0, 0, 10, 12.98);

    // The second corner lies left of and above the first, so the stored window comes out ordered:
    // x from 2 to 8, y from 1 to 6.
    Type("2,6");
    ExpectWindow(2, 1, 8, 6);
    EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 1);
    ExpectIdle();
    EXPECT_EQ(Engine->GetUndoCount(), levels) << "the pick takes no undo level";
}

TEST_F(PrintPick, CornerFormsAndOrders) {
    struct Case {
        const char* first;
        const char* second;
        double window[4];
    };
    // A relative second corner is an offset from the first: 1,1 plus @-5,-3 gives -4,-2, which
    // becomes the low corner. The last case shows that identical corners give an empty window that
    // is still stored and fitted.
    const Case cases[] = {
        {"1,1", "@5,3", {1, 1, 6, 4}},
        {"1,1", "@-5,-3", {-4, -2, 1, 1}},
        // A relative first corner is taken as it comes; z plays no part.
        {"@3,4", "0,-2,9", {0, -2, 3, 4}},
        {"5,2,1", "5,2,-7", {5, 2, 5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        // Clearing the log each round makes the fit-menu count belong to this case alone.
        Events.Log.clear();
        Start();
        Type(c.first);
        Type(c.second);
        ExpectWindow(c.window[0], c.window[1], c.window[2], c.window[3]);
        EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 1);
        ExpectIdle();
    }
}

TEST_F(PrintPick, NumbersAndStrayInputKeepTheStep) {
    Start();
    // The same stray inputs are tried at step 1 and then, after one real corner, at step 2.
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        Events.Log.clear();
        // A lone number is not a point, so it is rejected and the step holds.
        Type("7");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"7", "Data reject"}));
        Events.Log.clear();
        Engine->Execute("line");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"line", "**Secondary Command not found**"}));
        Events.Log.clear();
        // setSelData is taken silently and does not move the step either.
        Engine->Execute("setSelData");
        EXPECT_TRUE(Events.History().empty());
        EXPECT_EQ(Engine->GetStep(), step);
        EXPECT_EQ(Document.PrintWindowPick, 1);
        if (step == 1) Type("3,3");
    }
    EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 0);
}

TEST_F(PrintPick, EveryCancelClearsTheFlagAndKeepsTheWindow) {
    // Each of these three inputs cancels at either step and is echoed as **Cancel**; the empty one
    // is a bare Enter.
    const char* cancels[] = {"**Cancel**", "", "MouseRButton"};
    for (const char* cancel : cancels) {
        for (int corners : {0, 1}) {
            SCOPED_TRACE(std::string("'") + cancel + "' after corners: " + std::to_string(corners));
            // Reset each round because the window must come out unchanged whatever the earlier
            // rounds did.
            Document.PrintWindow = {0, 0, 10, 12.98};
            Start();
            if (corners) Type("4,4");
            Events.Log.clear();
            Engine->Execute(cancel);
            EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
            EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 0);
            ExpectWindow(0, 0, 10, 12.98);
            ExpectIdle();
        }
    }
}

TEST_F(PrintPick, TransparentZoomRunsInsideAndTakesTheEnter) {
    Start();
    Type("2,2");
    Engine->Execute("'z");
    EXPECT_EQ(Engine->GetTransparentMode(), 1);
    // Enter belongs to the zoom, which hands the pick back at its step.
    Engine->Execute("");
    EXPECT_EQ(Engine->GetTransparentMode(), 0);
    EXPECT_TRUE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Document.PrintWindowPick, 1);
    // The first corner 2,2 survived the zoom, so 0,0 closes the window from 0,0 to 2,2.
    Type("0,0");
    ExpectWindow(0, 0, 2, 2);
    ExpectIdle();
}

// The engine's own "Cancel" (sent by New and Open) ends the pick without the command's cancel step.
TEST_F(PrintPick, EngineCancelClearsTheRectangleMode) {
    Start();
    EXPECT_EQ(Document.PrintWindowPick, 1);
    Engine->Execute("Cancel");
    EXPECT_EQ(Document.PrintWindowPick, 0);
    ExpectIdle();
}

}  // namespace

// A corner that overflows, or a window too wide or high to measure, is refused at its step; the
// print window stays as it was.
TEST_F(PrintPick, CornersThatOverflowAreRefused) {
    // Each pair passes its first corner and fails at the second; the window set here must survive
    // every case.
    Document.PrintWindow = {0, 0, 10, 12.98};
    const std::pair<const char*, const char*> cases[] = {
        {"5e299,0", "@6e299,5"}, {"-5e299,0", "1.1e300,5"}, {"0,-5e299", "5,1.1e300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        Start();
        Type(c.first);
        Events.Log.clear();
        Type(c.second);
        EXPECT_EQ(Events.LastHistory(), "Data reject");
        EXPECT_EQ(Engine->GetStep(), 2);
        EXPECT_EQ(Events.CountMenu(ID_FIT_PRINT_WINDOW), 0);
        ExpectWindow(0, 0, 10, 12.98);
        // Cancelled so that the next case starts the pick again from step 1.
        Engine->Execute("**Cancel**");
    }
    // With a huge origin offset on y, the first corner is itself refused, so the pick stays at
    // step 1.
    Document.OriginOffset[1] = 1e308;
    Start();
    Type("0,-1e308");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->GetStep(), 1);
}
