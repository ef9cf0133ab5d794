// The readers' progress window over a frame, with the clock moved by hand: the steps the throttle
// lets through show with their text, the last step always, and a cancel still stops the read.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/progdlg.h>

#include <chrono>

#include "files/read_progress_dialog.h"

namespace {

using std::chrono::milliseconds;

// Now starts an hour past the clock's epoch and moves only when a test adds to it; Clock() hands
// the throttle a reader of Now, so its timing is set by hand.
class ReadProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "progress test");
        Parent->Show();
    }
    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
    }

    // The progress window now on screen.
    static wxGenericProgressDialog* Shown() {
        // ReadProgressDialog makes its window itself without giving out a handle, so the shown
        // progress dialog is found among the top-level windows.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w); d != nullptr && d->IsShown()) return d;
        return nullptr;
    }

    ProgressThrottle::Clock Clock() {
        return [this] { return Now; };
    }

    wxFrame* Parent = nullptr;
    std::chrono::steady_clock::time_point Now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
};

}  // namespace

// At the instant the window came up, Update(2) is held back, leaving value 0 and the first text;
// 100 ms later Update(3) shows with the callback's text; 49 right after is held again; 50, the
// maximum, shows at once and the window then hides.
TEST_F(ReadProgressWindowTest, ShowsTheStepsLetThroughWithTheirText) {
    ReadProgressDialog progress(Parent, "Progress", "Loading group 1/50", 50,
                                [](int mesh) { return wxString::Format("Loading group %d/50", mesh); }, Clock());
    wxGenericProgressDialog* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(progress.Update(2));
    EXPECT_EQ(0, window->GetValue()) << "too soon after the window came up";
    EXPECT_EQ("Loading group 1/50", window->GetMessage());
    Now += milliseconds(100);
    EXPECT_TRUE(progress.Update(3));
    EXPECT_EQ(3, window->GetValue());
    EXPECT_EQ("Loading group 3/50", window->GetMessage());
    EXPECT_TRUE(progress.Update(49));
    EXPECT_EQ(3, window->GetValue());
    EXPECT_TRUE(progress.Update(50));
    EXPECT_EQ(50, window->GetValue()) << "the last step shows at once";
    EXPECT_EQ("Loading group 50/50", window->GetMessage());
    EXPECT_EQ(nullptr, Shown()) << "a window at its end hides";
}

// After the cancel, Update answers false for the step once time has passed, for 41 at the same
// instant, and for later steps too.
TEST_F(ReadProgressWindowTest, ACancelStopsTheReadAtTheNextStepShown) {
    ReadProgressDialog progress(Parent, "Progress", "Groups loaded 1", 100, {}, Clock());
    wxGenericProgressDialog* window = Shown();
    ASSERT_NE(window, nullptr);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    window->GetEventHandler()->ProcessEvent(cancel);
    ASSERT_TRUE(window->WasCancelled());
    Now += milliseconds(100);
    EXPECT_FALSE(progress.Update(40));
    EXPECT_FALSE(progress.Update(41)) << "once cancelled, every later step answers so";
    Now += milliseconds(100);
    EXPECT_FALSE(progress.Update(42));
}

// With a null parent and no text callback or clock, Update answers true for every value, from 0 to
// the maximum.
TEST(ReadProgressWithoutWindow, EveryStepGoesOn) {
    ReadProgressDialog progress(nullptr, "Progress", "Groups loaded 1", 100);
    for (int value : {0, 1, 99, 100}) EXPECT_TRUE(progress.Update(value)) << value;
}
