// The settings dialog shown for real over a scratch settings file: what it shows for stored
// values, what OK writes and when it tells the user to restart, and the camera scale it hands back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "../app/frame_fixture.h"
#include "dialogs/prg_settings.h"
#include "modal_answer.h"

namespace {

// Keys the dialog reads at construction and writes on OK; the tests read them back through
// Config() to see what was stored.
constexpr const char* kLanguage = "/MainWindow/Language";
constexpr const char* kSegments = "/MainWindow/CircleSegments";

// Each test gets a parent frame and a scratch file path; Store() installs a wxFileConfig over that
// path as the global store, so every case starts from exactly the entries it lists.
class PrgSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "settings test");
        // The scratch file is created here; Store() removes it again before opening its own store,
        // so nothing from an earlier case shows through.
        ConfigPath = wxFileName::CreateTempFileName("marbolt-settings");
    }

    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
        // Set(nullptr) hands back the store Store() installed, which the test owns and deletes
        // here, before the scratch file is removed.
        delete wxConfigBase::Set(nullptr);
        if (wxFileExists(ConfigPath)) wxRemoveFile(ConfigPath);
    }

    // A fresh settings store holding the given entries.
    void Store(const std::vector<std::pair<const char*, long>>& entries) {
        // The previous case's store is dropped and deleted and its file removed, so a case never
        // sees another's writes.
        delete wxConfigBase::Set(nullptr);
        if (wxFileExists(ConfigPath)) wxRemoveFile(ConfigPath);
        // Empty application and vendor names with wxCONFIG_USE_LOCAL_FILE keep the store to the
        // scratch file alone.
        auto* config = new wxFileConfig(wxString(), wxString(), ConfigPath, wxString(), wxCONFIG_USE_LOCAL_FILE);
        for (const auto& [key, value] : entries) config->Write(key, value);
        wxConfigBase::Set(config);
    }

    // False keeps Get from making a default store when none is set, so this only has a store after
    // Store() ran.
    static wxConfigBase* Config() { return wxConfigBase::Get(false); }

    // The button event goes straight to the dialog's handler, as a press of the button with that
    // id would, without needing focus or a mapped window.
    static void Click(PrgSettings& dialog, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    // Shows the dialog, lets edit() change it, then presses OK; a message box it shows is
    // answered and its text kept in Notice. The dialog's result, or -1 when OK left it open.
    int EditAndOk(PrgSettings& dialog, const std::function<void()>& edit) {
        Notice.clear();
        bool stillOpen = false;
        AnswerWhenModal(&dialog, [&] {
            edit();
            // wxTEST_DIALOG answers a message box that the OK handler opens with OK and copies its
            // text into Notice; Optional lets OK pass without any box.
            wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectMessage(wxID_OK, &Notice).Optional());
            // A refused input leaves the dialog modal; Cancel then ends it so ShowModal returns,
            // and the -1 reports the refusal.
            stillOpen = dialog.IsModal();
            if (stillOpen) Click(dialog, wxID_CANCEL);
        });
        // The answer runs inside ShowModal once the dialog is modal, so stillOpen is set by the
        // time ShowModal returns.
        const int result = dialog.ShowModal();
        return stillOpen ? -1 : result;
    }

    wxFrame* Parent = nullptr;
    wxString ConfigPath;
    wxString Notice;
};

// Out-of-range stored values fall back: a language index of 5 or -1 shows English, and a segment
// count is clamped to 3..256, so 1000 shows 256 and 1 shows 3. The passed title is not used; the
// dialog is titled "Settings".
TEST_F(PrgSettingsTest, StoredValuesPickWhatIsShown) {
    struct Case {
        std::vector<std::pair<const char*, long>> stored;
        const char* language;
        int segments;
    };
    const Case cases[] = {
        {{}, "English", 32},
        {{{kLanguage, 1}}, "Spanish", 32},
        {{{kLanguage, 5}}, "English", 32},
        {{{kLanguage, -1}}, "English", 32},
        {{{kSegments, 1000}}, "English", 256},
        {{{kSegments, 1}}, "English", 3},
        {{{kSegments, 64}}, "English", 64},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        // Built after Store() so its constructor reads this case's entries.
        PrgSettings dialog(Parent, wxID_ANY, 1.0f, "passed title");
        EXPECT_EQ(dialog.GetLanguageBox()->GetValue(), c.language) << c.segments;
        EXPECT_EQ(dialog.GetSegmentsSpin()->GetValue(), c.segments) << c.language;
        EXPECT_EQ(dialog.GetCameraScaleField()->GetValue(), "1.000000");
        EXPECT_EQ(dialog.GetTitle(), "Settings");
    }
}

// Any change besides the camera scale makes OK write both keys and ask for a restart, even
// re-picking the shown language or a clamped count that differs from the stored 1000. An untouched
// dialog or a scale-only edit writes nothing. A typed name matching no language keeps the stored
// index, or leaves the language key absent when none was stored.
TEST_F(PrgSettingsTest, OkWritesBothKeysOnlyAfterAChange) {
    const wxString restart = "Restart for load the changes";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, long>> stored;
        std::function<void(PrgSettings&)> edit;
        long language;  // -1: the key is absent
        long segments;  // -1: the key is absent
        bool notice;
    };
    const Case cases[] = {
        {"untouched", {}, [](PrgSettings&) {}, -1, -1, false},
        {"segments only", {}, [](PrgSettings& d) { d.GetSegmentsSpin()->SetValue(64); }, 0, 64, true},
        {"shown language picked again", {{kLanguage, 1}}, [](PrgSettings& d) { d.GetLanguageBox()->SetValue("Spanish"); },
         1, 32, true},
        {"other language", {}, [](PrgSettings& d) { d.GetLanguageBox()->SetValue("Spanish"); }, 1, 32, true},
        {"stored count out of range", {{kSegments, 1000}}, [](PrgSettings&) {}, 0, 256, true},
        {"language typed that names none", {{kLanguage, 1}, {kSegments, 40}},
         [](PrgSettings& d) { d.GetLanguageBox()->SetValue("Klingon"); }, 1, 40, true},
        {"language typed without a stored one", {}, [](PrgSettings& d) { d.GetLanguageBox()->SetValue("Klingon"); },
         -1, 32, true},
        {"camera scale only", {}, [](PrgSettings& d) { d.GetCameraScaleField()->SetValue("2.5"); }, -1, -1, false},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        PrgSettings dialog(Parent, wxID_ANY, 1.0f, "Settings");
        // OK ends this dialog with 1, not wxID_OK; a -1 here would mean OK left it open.
        EXPECT_EQ(EditAndOk(dialog, [&] { c.edit(dialog); }), 1) << c.name;
        EXPECT_EQ(Config()->ReadLong(kLanguage, -1), c.language) << c.name;
        EXPECT_EQ(Config()->ReadLong(kSegments, -1), c.segments) << c.name;
        EXPECT_EQ(Notice, c.notice ? restart : wxString()) << c.name;
    }
}

// An untouched field hands back the passed float bit for bit, not the six-decimal text it shows;
// typed text is parsed and taken only on OK.
TEST_F(PrgSettingsTest, CameraScaleIsTakenOnOkAndKeptExactWhenUntouched) {
    struct Case {
        float passed;
        const char* typed;  // nullptr: the field is left as shown
        float expected;
    };
    const Case cases[] = {
        {1.0f, nullptr, 1.0f},
        // Six decimals show neither of these; the untouched field must not round them.
        {0.1234567f, nullptr, 0.1234567f},
        {1e-7f, nullptr, 1e-7f},
        {1.0f, "2.5", 2.5f},
        {1.0f, "0.123457", 0.123457f},
    };
    for (const Case& c : cases) {
        Store({});
        PrgSettings dialog(Parent, wxID_ANY, c.passed, "Settings");
        EXPECT_EQ(EditAndOk(dialog,
                            [&] {
                                if (c.typed) dialog.GetCameraScaleField()->SetValue(c.typed);
                            }),
                  1);
        // Compared exactly: typed "0.123457" must parse to the same float as the literal
        // 0.123457f.
        EXPECT_EQ(dialog.GetCameraScale(), c.expected) << (c.typed ? c.typed : "untouched");
    }
}

// Empty, negative, zero, beyond float range (1e39) or non-numeric text is refused with a message,
// the dialog stays open, the scale keeps 3.0 and the segment change made alongside is not written.
TEST_F(PrgSettingsTest, ScaleThatIsNoPositiveNumberIsRefusedAndNothingIsWritten) {
    for (const char* typed : {"", "-1", "0", "1e39", "abc"}) {
        Store({});
        PrgSettings dialog(Parent, wxID_ANY, 3.0f, "Settings");
        EXPECT_EQ(EditAndOk(dialog,
                            [&] {
                                dialog.GetSegmentsSpin()->SetValue(64);
                                dialog.GetCameraScaleField()->SetValue(typed);
                            }),
                  -1)
            << typed;
        EXPECT_EQ(Notice, "Camera Scale must be a number above 0") << typed;
        EXPECT_EQ(dialog.GetCameraScale(), 3.0f) << typed;
        EXPECT_FALSE(Config()->HasEntry(kSegments)) << typed;
    }
}

TEST_F(PrgSettingsTest, CancelAndTheTitleBarCloseWriteNothing) {
    // Cancel and the title-bar close both end with 0 and drop all three edits.
    for (bool close : {false, true}) {
        Store({});
        PrgSettings dialog(Parent, wxID_ANY, 1.5f, "Settings");
        AnswerWhenModal(&dialog, [&] {
            dialog.GetSegmentsSpin()->SetValue(64);
            dialog.GetLanguageBox()->SetValue("Spanish");
            dialog.GetCameraScaleField()->SetValue("7");
            if (close)
                dialog.Close();
            else
                Click(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), 0) << close;
        EXPECT_EQ(dialog.GetCameraScale(), 1.5f) << close;
        EXPECT_FALSE(Config()->HasEntry(kLanguage)) << close;
        EXPECT_FALSE(Config()->HasEntry(kSegments)) << close;
    }
}

}  // namespace
