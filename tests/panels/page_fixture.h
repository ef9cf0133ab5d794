// The real frame with a group of elements to select and a page to drive through its buttons.
#pragma once

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/textctrl.h>

#include "../app/frame_fixture.h"
#include "modal_answer.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/line_data.h"
#include "panels/property_page.h"

class PageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
    }

    DocumentState& Doc() { return Frame->GetDocument(); }
    Group& G() { return *Doc().CurrentGroup; }

    void Press(PropertyPage* page, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(page->FindWindow(id));
        page->GetEventHandler()->ProcessEvent(event);
    }
    void Apply(PropertyPage* page) { Press(page, page->GetApplyId()); }

    // Marks the elements selected the way a pick does and tells the frame.
    void SelectLines(const IndexArray& lines) {
        Doc().SelectedLines = lines;
        for (int pos : lines) G().lineAttrs[pos].state = 2;
        SendMenu(ID_SHOW_PROPERTIES);
    }

    int HistoryLinesWith(const wxString& text) {
        const wxString all = Frame->GetHistoryPanel()->GetHistoryText();
        int count = 0;
        for (size_t at = all.find(text); at != wxString::npos; at = all.find(text, at + 1)) ++count;
        return count;
    }

    int UndoIndex() { return Frame->GetEngine()->GetUndoIndex(); }

    // The colour dialog answered with one colour.
    static void AnswerColour(PropertyPage* page, const wxColour& colour) {
        page->ChooseColour = [colour](wxColourData& data) {
            data.SetColour(colour);
            return static_cast<int>(wxID_OK);
        };
    }

    void Type(const wxString& text) { SendOwn(EVT_CMDLINE_TEXT, text); }
};
