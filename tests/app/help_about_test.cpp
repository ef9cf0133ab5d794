// The Help menu through the frame's router: every Help opens another independent help window
// with the quick-reference page, and About shows its box modally and leaves nothing behind.
#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <vector>

#include "dialogs/about.h"
#include "dialogs/help_htm.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/data_dir.h"
#include "model/viewport.h"
#include "view/tutform_area.h"

namespace {

constexpr int HelpId = 195;
constexpr int AboutId = 197;
constexpr int ExitId = 104;

std::vector<HelpHtm*> OpenHelpWindows() {
    std::vector<HelpHtm*> found;
    for (wxWindow* w : wxTopLevelWindows) {
        auto* help = dynamic_cast<HelpHtm*>(w);
        if (help && !help->IsBeingDeleted() && !wxPendingDelete.Member(help)) found.push_back(help);
    }
    return found;
}

class HelpAboutTest : public FrameTest {
protected:
    void TearDown() override {
        for (HelpHtm* help : OpenHelpWindows()) help->Destroy();
        // Closed help windows wait for an idle time to be deleted; give them one.
        wxTheApp->ProcessIdle();
        FrameTest::TearDown();
    }
};

// What the About box showed while it was up.
struct AboutSeen {
    wxString title;
    wxString text;
    bool okButton = false;
    bool maskedPicture = false;
    wxWindow* parent = nullptr;
};

class ExpectAbout : public wxExpectModalBase<About, ExpectAbout> {
public:
    explicit ExpectAbout(AboutSeen* seen) : Seen(seen) {}

protected:
    int OnInvoked(About* box) const override {
        Seen->title = box->GetTitle();
        Seen->parent = box->GetParent();
        Seen->okButton = box->FindWindow(wxID_OK) != nullptr;
        for (wxWindow* child : box->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) Seen->text = text->GetLabel();
            if (auto* picture = dynamic_cast<wxBitmapButton*>(child)) {
                const wxBitmap bitmap = picture->GetBitmapLabel();
                Seen->maskedPicture = bitmap.IsOk() && bitmap.GetMask() != nullptr;
            }
        }
        return wxID_OK;
    }

private:
    AboutSeen* Seen;
};

TEST_F(HelpAboutTest, EachHelpOpensAnotherWindowWithTheQuickReference) {
    MakeFrame();
    ASSERT_TRUE(OpenHelpWindows().empty());
    SendMenu(HelpId);
    SendMenu(HelpId);
    std::vector<HelpHtm*> windows = OpenHelpWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NE(windows[0], windows[1]);
    for (HelpHtm* help : windows) {
        EXPECT_EQ(help->GetTitle(), "Help");
        EXPECT_EQ(help->GetParent(), nullptr);
        EXPECT_TRUE(help->IsShown());
        EXPECT_EQ(help->GetClientSize(), wxSize(480, 600));
        // Laid out as a page, not shown as its source text.
        EXPECT_EQ(help->GetPanel()->GetOpenedPageTitle(), "Marbolt CAD quick reference");
        EXPECT_EQ(help->GetPanel()->ToText().Find("<td>"), wxNOT_FOUND);
        EXPECT_NE(help->GetPanel()->ToText().Find("rotateview"), wxNOT_FOUND);
    }
    // Closing one leaves the other open.
    windows[0]->Close();
    EXPECT_EQ(OpenHelpWindows(), std::vector<HelpHtm*>{windows[1]});
    windows[1]->Close();
    EXPECT_TRUE(OpenHelpWindows().empty());
}

// Exit from the running program with help windows open: the main loop ends by itself and no
// window is left behind.
TEST_F(HelpAboutTest, ExitWithHelpOpenEndsTheProgram) {
    ASSERT_TRUE(wxTopLevelWindows.empty()) << "an earlier test left a window";
    MakeFrame();
    SendMenu(HelpId);
    SendMenu(HelpId);
    ASSERT_EQ(OpenHelpWindows().size(), 2u);

    bool stuck = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        stuck = true;
        wxTheApp->ExitMainLoop();
    });
    guard.StartOnce(kPumpLimitMs);  // ends only a loop that would never end
    wxTheApp->CallAfter([this] {
        SendMenu(ExitId);
        if (wxPendingDelete.Member(Frame)) Frame = nullptr;
    });
    // As the program runs: the loop ends when the last window that keeps it goes.
    wxTheApp->SetExitOnFrameDelete(true);
    wxTheApp->MainLoop();
    wxTheApp->SetExitOnFrameDelete(false);
    guard.Stop();

    EXPECT_FALSE(stuck) << "the program still ran after Exit";
    EXPECT_EQ(Frame, nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(HelpAboutTest, HelpWithoutItsPageStillOpensAnEmptyWindow) {
    MakeFrame();
    const wxString dataDir = DataDir::Get();
    DataDir::Set(wxFileName::GetTempDir() + "/marbolt-no-help-page");
    SendMenu(HelpId);
    DataDir::Set(dataDir);
    const std::vector<HelpHtm*> windows = OpenHelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->IsShown());
    EXPECT_TRUE(windows[0]->GetPanel()->ToText().Trim().Trim(false).empty());
}

// Every word the quick reference gives for cancelling ends a running command when typed.
TEST_F(HelpAboutTest, QuickReferenceCancelWordsCancelARunningCommand) {
    wxFFile file(DataDir::File("/qref.htm"), "rb");
    ASSERT_TRUE(file.IsOpened());
    wxString page;
    ASSERT_TRUE(file.ReadAll(&page, wxConvUTF8));
    page.Replace("\n", " ");
    std::vector<wxString> words;
    for (size_t row = page.find("<tr>"); row != wxString::npos; row = page.find("<tr>", row + 1)) {
        const wxString text = page.Mid(row, page.find("</tr>", row) - row);
        if (!text.Contains("cancels the running command")) continue;
        for (size_t at = text.find("<tt>"); at != wxString::npos; at = text.find("<tt>", at + 1)) {
            const size_t start = at + 4;
            words.push_back(text.Mid(start, text.find("</tt>", start) - start));
        }
    }
    ASSERT_FALSE(words.empty());
    MakeFrame();
    for (const wxString& word : words) {
        SendOwn(EVT_CMDLINE_TEXT, "line");
        SendOwn(EVT_CMDLINE_TEXT, "0,0");
        SendOwn(EVT_CMDLINE_TEXT, word);
        EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:") << word;
        EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().EndsWith("**Cancel**")) << word;
        if (Frame->GetEngine()->IsRunning()) SendMenu(ID_CANCEL);
    }
}

// The zoom row of the quick reference as the help window shows it tells what a typed factor
// does: a negative one zooms by its size and 0 only redraws; neither is refused.
TEST_F(HelpAboutTest, QuickReferenceZoomRowTellsWhatTypedFactorsDo) {
    MakeFrame();
    SendMenu(HelpId);
    const std::vector<HelpHtm*> windows = OpenHelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    wxString page = windows[0]->GetPanel()->ToText();
    page.Replace("\n", " ");
    const size_t start = page.find("zoom, z");
    ASSERT_NE(start, wxString::npos);
    const wxString row = page.Mid(start, page.find("pan, p", start) - start);
    EXPECT_FALSE(row.Contains("above 0 divides")) << row;
    EXPECT_FALSE(row.Contains("any other number")) << row;
    EXPECT_TRUE(row.Contains("a negative number zooms as the same number above 0")) << row;
    EXPECT_TRUE(row.Contains("0 only redraws the view")) << row;

    const Viewport& vp = *Frame->GetView()->GetActiveViewport();
    const double before = vp.HalfHeight;
    SendOwn(EVT_CMDLINE_TEXT, "zoom");
    SendOwn(EVT_CMDLINE_TEXT, "-2");
    EXPECT_DOUBLE_EQ(vp.HalfHeight, before / 2);
    SendOwn(EVT_CMDLINE_TEXT, "0");
    EXPECT_DOUBLE_EQ(vp.HalfHeight, before / 2);
    EXPECT_FALSE(Frame->GetHistoryPanel()->GetHistoryText().Contains("Data reject"));
}

TEST_F(HelpAboutTest, AboutIsShownModallyOverTheFrameAndThenDestroyed) {
    MakeFrame();
    AboutSeen seen;
    wxTEST_DIALOG(SendMenu(AboutId), ExpectAbout(&seen));
    EXPECT_EQ(seen.title, "About");
    EXPECT_EQ(seen.parent, Frame);
    EXPECT_TRUE(seen.okButton);
    EXPECT_TRUE(seen.maskedPicture);
    EXPECT_EQ(seen.text, About::Text());
    EXPECT_TRUE(seen.text.StartsWith("Marbolt-CAD 5.13\n"));
    for (wxWindow* w : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<About*>(w), nullptr);
}

}  // namespace
