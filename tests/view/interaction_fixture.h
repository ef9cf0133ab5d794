// The 400 x 300 view of the view tests with a recorder in place of the main window: every
// engine input, history line, status text and menu command the view sends is kept, and mouse
// events go through the canvas's own event handler.
#pragma once

#include <wx/event.h>

#include <string>
#include <vector>

#include "document/frame_events.h"
#include "view_fixture.h"

class Recorder : public wxEvtHandler {
public:
    Recorder() {
        Bind(EVT_SELECTION_DATA, [this](wxCommandEvent& e) { Inputs.push_back(e.GetString().ToStdString()); });
        Bind(EVT_HISTORY_MESSAGE, [this](wxCommandEvent& e) { History.push_back(e.GetString().ToStdString()); });
        Bind(EVT_STATUS_TEXT, [this](wxCommandEvent& e) { Status.push_back(e.GetString().ToStdString()); });
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Menus.push_back(e.GetId()); });
    }
    void Clear() {
        Inputs.clear();
        History.clear();
        Status.clear();
        Menus.clear();
    }
    std::vector<std::string> Inputs, History, Status;
    std::vector<int> Menus;
};

class InteractionTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        // The canvas keeps the target it was built with; rebuild it against the recorder.
        View->Destroy();
        Doc.EventTarget = &Rec;
        View = new TuTFormArea(Frame, wxID_ANY, nullptr, &Doc, wxDefaultPosition, wxSize(400, 300), 0, "TestGLCanvas");
        Frame->Layout();
        PumpUntil([&] { return View->IsShownOnScreen() && View->GetClientSize() == wxSize(400, 300); });
        ASSERT_EQ(View->GetClientSize(), wxSize(400, 300));
        Paint();
        View->OpenPopup = [this](wxMenu* menu, const wxPoint&) { Popups.push_back(menu); };
        Doc.GripBasePoint = GripBaseRecord();
        Rec.Clear();
    }

    // Top view, half-height 10: world (x, y) lies at (200 + 15 x, 150 - 15 y).
    static wxPoint At(double x, double y) {
        return wxPoint(static_cast<int>(std::lround(200 + 15 * x)), static_cast<int>(std::lround(150 - 15 * y)));
    }

    void Send(wxEventType type, const wxPoint& p, bool leftDown = false, bool shift = false) {
        wxMouseEvent e(type);
        e.SetPosition(p);
        e.m_leftDown = leftDown;
        e.m_shiftDown = shift;
        e.SetEventObject(View);
        View->GetEventHandler()->ProcessEvent(e);
    }
    void Move(const wxPoint& p, bool leftDown = false, bool shift = false) { Send(wxEVT_MOTION, p, leftDown, shift); }
    void Click(const wxPoint& p, bool shift = false) {
        Send(wxEVT_LEFT_DOWN, p, true, shift);
        Send(wxEVT_LEFT_UP, p, false, shift);
    }
    void Drag(const wxPoint& from, const wxPoint& to) {
        Send(wxEVT_LEFT_DOWN, from, true);
        Move(wxPoint((from.x + to.x) / 2, (from.y + to.y) / 2), true);
        Move(to, true);
        Send(wxEVT_LEFT_UP, to);
    }

    int Count(const std::string& input) const {
        int n = 0;
        for (const std::string& s : Rec.Inputs) n += s == input;
        return n;
    }

    // The view's group with the line (0,0,0)-(10,0,0).
    Group& WithLine() {
        const float white[3] = {1, 1, 1};
        AddLine(*View->GetCurrentGroup(), 0, 0, 10, 0, white);
        return *View->GetCurrentGroup();
    }

    Recorder Rec;
    std::vector<wxMenu*> Popups;
};
