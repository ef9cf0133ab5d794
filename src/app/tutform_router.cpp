// The frame's command router: menu items, tools and accelerator keys with ids 124 to 211 become
// command words for the engine or actions of the frame itself.
#include <wx/intl.h>
#include <wx/menuitem.h>
#include <wx/toolbar.h>

#include "document/frame_events.h"
#include "app/menu_words.h"
#include "app/tutform.h"
#include "dialogs/about.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "panels/groupl.h"
#include "view/tutform_area.h"
#include "model/viewport.h"

namespace {

// The SnapFlags bit of a snap menu item (211, 210, 208, 207, 205, 206, 209) or tool (204 - bit).
int SnapBit(int id) {
    switch (id) {
        case 211: return 0;
        case 210: return 1;
        case 208: return 2;
        case 207: return 3;
        case 205: return 4;
        case 206: return 5;
        case 209: return 6;
        default: return id >= 198 && id <= 204 ? 204 - id : -1;
    }
}

constexpr int EraseId = 145;
constexpr int HideGripsId = 184;
constexpr int ChangePlaneId = 185;
constexpr int HelpId = 195;
constexpr int AboutId = 197;
constexpr int NoPlane = 255;

}  // namespace

void TuTForm::OnCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (const char* word = MenuCommandWord(id)) {
        Engine->Execute(wxGetTranslation(word));
        RefreshView();
        return;
    }
    if (id == EraseId) {
        // The key reaches the frame before any control; away from the command line it must
        // keep its editing meaning.
        if (wxWindow::FindFocus() != History->GetEditCmd()) {
            event.Skip();
            return;
        }
        Engine->Execute(_("erase"));
        RefreshView();
        return;
    }
    const int bit = SnapBit(id);
    if (bit >= 0) {
        // An accelerator leaves the check mark alone while a click toggles it, so both controls
        // follow the flag rather than each other.
        Engine->ToggleSnapFlag(bit);
        SetSnapControls(bit);
        RefreshView();
        return;
    }
    switch (id) {
        case ID_FIT_PRINT_WINDOW:
            FitPrintWindow();
            break;
        case ID_CLEAR_HISTORY:
            History->ClearHistory();
            break;
        case ID_SET_INPUT_MODE: {
            const int mode = event.GetInt();
            GroupListPage->EnableLists(mode == 5);
            Document.InputMode = mode;
            if (mode >= 0 && mode < CursorCount) View->SetCursor(Cursors[mode]);
            break;
        }
        case ID_CANCEL:
            Engine->Execute(_("**Cancel**"));
            History->SetCommandText(wxString());
            break;
        case ID_ORTHO:
            Document.OrthoOn = !Document.OrthoOn;
            History->AddHistory(_("'ortho"));
            SetStatusText(Document.OrthoOn ? _("ORTHO") : wxString(), 3);
            break;
        case ID_FOCUS_COMMAND_LINE:
            History->FocusCommand();
            break;
        case ID_GROUP_EDIT_ON:
            View->SyncCurrentGroup();
            break;
        case ID_GROUP_EDIT_OFF:
            View->UseTopGroup();
            break;
        case HideGripsId:
            Document.HideGrips = !Document.HideGrips;
            SetStatusText(Document.HideGrips ? _("HIDE GRIP") : wxString(), 1);
            break;
        case ChangePlaneId: {
            Viewport* active = Document.ActiveViewportRef ? *Document.ActiveViewportRef : nullptr;
            if (active)
                active->WorkingPlane = active->WorkingPlane == NoPlane ? 0 : (active->WorkingPlane + 1) % 3;
            break;
        }
        case HelpId:
            OnHelp();
            break;
        case AboutId: {
            About about(this, wxID_ANY, _("About"));
            about.ShowModal();
            break;
        }
        case 186:
        case 187:
        case 188:
        case 189:
            View->SelectViewport(id - 186);
            break;
        default:
            break;
    }
    RefreshView();
}

void TuTForm::SetSnapControls(int bit) {
    const bool on = (Document.SnapFlags >> bit) & 1;
    SnapMenuItems[bit]->Check(on);
    SnapToolBar->ToggleTool(204 - bit, on);
}

void TuTForm::SetAllSnapControls() {
    for (int bit = 0; bit < SnapBits; ++bit) SetSnapControls(bit);
}
