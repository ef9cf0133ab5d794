// Start-up: the language and circle-segment settings, and that starting and closing write
// nothing to the settings file.
#include <wx/aui/auibook.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/marbolt_app.h"
#include "app/menu_words.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/arc.h"
#include "model/circle_segments.h"
#include "model/group.h"

namespace {

// Whole-file text, used to compare the settings file byte for byte before and after a run.
wxString FileText(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text);
    return text;
}

}  // namespace

// A missing, zero, other or non-numeric Language value makes ApplyLanguage return false, so menus
// and prompt stay English.
TEST_F(FrameTest, LanguageOtherThanOneStaysEnglish) {
    const std::vector<std::vector<std::string>> settings = {
        {}, {"Language=0"}, {"Language=2"}, {"Language=x"}};
    for (const auto& lines : settings) {
        SCOPED_TRACE(lines.empty() ? "missing" : lines[0]);
        UseSettings(lines);
        // A fresh locale for each case, so no catalogue loaded by an earlier case carries over.
        wxLocale locale;
        EXPECT_FALSE(Startup::ApplyLanguage(locale));
        MakeFrame();
        EXPECT_EQ(Frame->GetMenuBar()->GetMenuLabel(0), "&File");
        EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
        Frame->Destroy();
        Frame = nullptr;
        // Lets events the old frame queued be handled before the next case builds its own frame.
        wxTheApp->ProcessPendingEvents();
    }
}

TEST_F(FrameTest, LanguageOneLoadsTheSpanishCatalogue) {
    UseSettings({"Language=1"});
    wxLocale locale;
    EXPECT_TRUE(Startup::ApplyLanguage(locale));
    MakeFrame();
    EXPECT_EQ(Frame->GetMenuBar()->GetMenuLabel(0), "&Archivo");
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Comando:");
    EXPECT_EQ(Frame->GetNotebook()->GetPageText(0), "Grupo");
    // The circle item sends the Spanish word, so the catalogue renames the command.
    EXPECT_EQ(wxGetTranslation(MenuCommandWord(135)), "circulo");
}

// Counts the modal dialogs shown and ends each at once.
class DialogCounter : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor limits the hook to this
    // object's lifetime.
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int Shown = 0;
    wxString Message;

protected:
    // Returning wxID_OK rather than wxID_NONE stops the dialog from being shown at all; the
    // message text is kept only for the failure output.
    int Enter(wxDialog* dialog) override {
        ++Shown;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) Message = box->GetMessage();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Whether or not the machine has the es_MX system locale (the test machines have not), the start
// shows no box over the frame and the texts are Spanish.
TEST_F(FrameTest, SpanishStartsWithoutABoxWhereverItRuns) {
    UseSettings({"Language=1"});
    DialogCounter dialogs;
    // With wxLogGui active, an error logged during start would become a message box, which the
    // counter then sees.
    wxLog* const previous = wxLog::SetActiveTarget(new wxLogGui);
    {
        wxLocale locale;
        EXPECT_TRUE(Startup::ApplyLanguage(locale));
        MakeFrame();
        // Forces wxLogGui to show any pending messages now, before the count is read.
        wxLog::FlushActive();
        EXPECT_EQ(dialogs.Shown, 0) << dialogs.Message;
        EXPECT_EQ(Frame->GetMenuBar()->GetMenuLabel(0), "&Archivo");
        EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Comando:");
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();
    }
    delete wxLog::SetActiveTarget(previous);
    EXPECT_EQ(wxGetTranslation("Command:"), "Command:");
}

// Two menu words with one translation would leave one command unreachable.
TEST_F(FrameTest, SpanishMenuCommandWordsAreDistinct) {
    UseSettings({"Language=1"});
    wxLocale locale;
    ASSERT_TRUE(Startup::ApplyLanguage(locale));
    std::map<wxString, int> seen;
    // seen maps each Spanish word to the first id that sent it; emplace fails on a repeat, and
    // seen[spanish] names that earlier id in the message.
    for (int id = 124; id <= 211; ++id) {
        const char* word = MenuCommandWord(id);
        if (!word) continue;
        const wxString spanish = wxGetTranslation(word);
        EXPECT_TRUE(seen.emplace(spanish, id).second)
            << "ids " << seen[spanish] << " and " << id << " both send " << spanish;
    }
    // Guards against the loop passing only because few ids in the range had words.
    EXPECT_GT(seen.size(), 50u);
}

// Missing, non-numeric, or values under 3 fall back to 32; 3 and 1000 are kept as given; a value
// too large is capped at 4096.
TEST_F(FrameTest, CircleSegmentsFromSettings) {
    const struct {
        const char* line;
        int segments;
    } cases[] = {{nullptr, 32},
                 {"CircleSegments=0", 32},
                 {"CircleSegments=2", 32},
                 {"CircleSegments=-5", 32},
                 {"CircleSegments=abc", 32},
                 {"CircleSegments=3", 3},
                 {"CircleSegments=1000", 1000},
                 {"CircleSegments=99999999999", 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "missing");
        // Set to 64 first, so the check proves start-up sets the count instead of keeping the
        // previous case's value.
        SetCircleSegments(64);
        UseSettings(c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        MakeFrame();
        EXPECT_EQ(GetCircleSegments(), c.segments);
        // Every circle is tessellated with that many segments.
        Group group;
        const double centre[3] = {0, 0, 0}, start[3] = {1, 0, 0};
        const float colour[3] = {1, 1, 1};
        Arc* circle = group.AddArc(centre, start, start, 2, colour, nullptr);
        ASSERT_NE(circle, nullptr);
        // A circle has one point more than its segments, e.g. 33 points for the default 32.
        EXPECT_EQ(circle->Points().GetCount(), c.segments + 1);
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();
    }
}

TEST_F(FrameTest, StartAndCloseLeaveTheSettingsFileAlone) {
    // Values start-up has to ignore or fall back from, so that reading them cannot turn into a
    // rewrite of the file.
    UseSettings({"Language=7", "CircleSegments=abc", "File2=/tmp/a&b.zkv", "garbage line without equals"});
    const wxString before = FileText(ConfigPath);
    MakeFrame();
    EXPECT_TRUE(CloseFrame());
    // Deleting the global config is what would write it out, so the comparison after it also
    // catches changes that were kept in memory.
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(FileText(ConfigPath), before);
}
