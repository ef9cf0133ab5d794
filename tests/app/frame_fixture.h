// Builds the real main frame under the test display with a scratch settings file, and answers
// message boxes while recording their text; a frame test with a scratch directory of its own.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tutform.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"
#include "pump_until.h"
#include "view/tutform_area.h"

// Answers a message box with a fixed button and keeps the message it showed.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(int answer, wxString* shown) : Answer(answer), Shown(shown) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        *Shown = dialog->GetMessage();
        return Answer;
    }

private:
    int Answer;
    wxString* Shown;
};

// Answers a file dialog with a path. The toolkit's chooser takes a new folder asynchronously,
// so the path is given time to arrive before the dialog "returns". With asks, keeps whether a
// save dialog would ask before replacing a file.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
public:
    explicit ExpectFile(const wxString& path, bool* asks = nullptr) : Path(path), Asks(asks) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        if (Asks) *Asks = dialog->HasFdFlag(wxFD_OVERWRITE_PROMPT) && dialog->HasFdFlag(wxFD_SAVE);
        dialog->SetPath(Path);
        PumpUntil([&] { return dialog->GetPath() == Path; });
        return wxID_OK;
    }

private:
    wxString Path;
    bool* Asks;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool handlers = (wxInitAllImageHandlers(), true);
        (void)handlers;
        wxTheApp->SetVendorName("Marbolt-CAD");
        wxTheApp->SetAppName("Marbolt-CAD5.13");
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        wxString name = wxString(info->test_suite_name()) + "-" + info->name();
        name.Replace("/", "-");
        ConfigPath = wxFileName::GetTempDir() + "/marbolt-" + name + ".ini";
        if (wxFileExists(ConfigPath)) wxRemoveFile(ConfigPath);
    }

    void TearDown() override {
        if (Frame) {
            Frame->Destroy();
            Frame = nullptr;
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();  // deletes the destroyed frame now, not in a later test
        delete wxConfigBase::Set(nullptr);
        if (wxFileExists(ConfigPath)) wxRemoveFile(ConfigPath);
    }

    // The settings file holds the given lines under [MainWindow] before the frame reads it.
    void UseSettings(const std::vector<std::string>& lines) {
        wxFile file(ConfigPath, wxFile::write);
        wxString text = "[MainWindow]\n";
        for (const std::string& line : lines) text += wxString::FromUTF8(line) + "\n";
        file.Write(text);
        file.Close();
        OpenConfig();
    }

    void OpenConfig() {
        delete wxConfigBase::Set(
            new wxFileConfig(wxString(), wxString(), ConfigPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
    }

    // Unless show is false the frame is shown at once; the program itself lets events run before
    // it shows the frame.
    TuTForm* MakeFrame(const std::vector<wxString>& args = {}, bool show = true) {
        if (!wxConfigBase::Get(false)) OpenConfig();
        std::vector<wxString> all{"marbolt"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<wxChar*> argv;
        for (wxString& a : all) argv.push_back(const_cast<wxChar*>(a.wc_str()));
        argv.push_back(nullptr);
        Frame = new TuTForm(nullptr, wxID_ANY, "Marbolt CAD", static_cast<int>(all.size()), argv.data(),
                            wxDefaultPosition, wxSize(900, 700),
                            wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                wxRESIZE_BORDER);
        if (show) Frame->Show();
        return Frame;
    }

    // The frame shown and its view painted once, as the mouse handlers require; the view.
    TuTFormArea* MakePaintedFrame() {
        MakeFrame();
        TuTFormArea* view = Frame->GetView();
        EXPECT_TRUE(PumpUntil([&] { return view->IsShownOnScreen(); })) << "the view on screen";
        EXPECT_TRUE(view->RenderWithoutSwap()) << "the first paint";
        return view;
    }

    // Closes the frame as the title bar would; true when it went.
    bool CloseFrame() {
        Frame->Close();
        if (!wxPendingDelete.Member(Frame)) return false;
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();
        return true;
    }

    void SendMenu(int id, int value = 0, const wxString& text = wxString()) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(value);
        event.SetString(text);
        Frame->GetEventHandler()->ProcessEvent(event);
    }

    void SendOwn(wxEventType type, const wxString& text = wxString(), int value = 0) {
        wxCommandEvent event(type, 0);
        event.SetString(text);
        event.SetInt(value);
        Frame->GetEventHandler()->ProcessEvent(event);
    }

    wxString ConfigPath;
    TuTForm* Frame = nullptr;
};

// The bytes of a file; empty when it cannot be read.
inline std::string FileBytes(const wxString& path) {
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened()) return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty()) file.Read(&bytes[0], bytes.size());
    return bytes;
}

inline void WriteBytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// A frame test with a fresh directory named after the test; the working directory is put back
// after it.
class ScratchDirFrameTest : public FrameTest {
protected:
    explicit ScratchDirFrameTest(const char* prefix) : Prefix(prefix) {}

    void SetUp() override {
        FrameTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = wxFileName::GetTempDir() + "/" + Prefix + info->name();
        wxFileName::Rmdir(Dir, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(Dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        StartDir = wxGetCwd();
    }

    void TearDown() override {
        FrameTest::TearDown();
        wxSetWorkingDirectory(StartDir);
        wxFileName::Rmdir(Dir, wxPATH_RMDIR_RECURSIVE);
    }

    wxString PathOf(const wxString& name) const { return Dir + "/" + name; }

    // What a drawing command does: one undo level, then a line in the current group.
    void DrawLine(double x = 0) {
        Frame->GetEngine()->SaveUndo(0);
        LineData line;
        line.Set(x, 0, 0, x + 1, 0, 0);
        Frame->GetDocument().CurrentGroup->AddLine(line);
    }

    wxString Dir;
    wxString StartDir;

private:
    const char* Prefix;
};
