// The real main window with its view painted, and the mouse sent to that view at model points.
#pragma once

#include <wx/event.h>

#include <cmath>

#include "../app/frame_fixture.h"
#include "view/screen_projection.h"
#include "view/tutform_area.h"

class FrameViewTest : public FrameTest {
protected:
    // The canvas pixel of a model point in the active viewport (single viewport mode).
    wxPoint PixelOf(double x, double y) {
        const Viewport& vp = *View->GetActiveViewport();
        double m[16];
        ViewProjection(vp, m);
        const ScreenPoint s = ProjectToScreen(m, vp, x, y, 0);
        return wxPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(vp.RectHeight - s.y)));
    }
    void Send(wxEventType type, const wxPoint& p, bool leftDown) {
        wxMouseEvent e(type);
        e.SetPosition(p);
        e.m_leftDown = leftDown;
        e.SetEventObject(View);
        View->GetEventHandler()->ProcessEvent(e);
    }
    // The pointer moves there first, as a real click does: hover state decides what the click hits.
    void Click(const wxPoint& p) {
        Send(wxEVT_MOTION, p, false);
        Send(wxEVT_LEFT_DOWN, p, true);
        Send(wxEVT_LEFT_UP, p, false);
    }

    TuTFormArea* View = nullptr;
};
