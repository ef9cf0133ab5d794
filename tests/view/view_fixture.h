// A 400 x 300 view canvas in a plain frame on the test display, painted through the test hook
// and read back pixel by pixel from the back buffer.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <array>
#include <string>

#include "document/document_state.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "pump_until.h"
#include "view/gl_headers.h"
#include "view/tutform_area.h"

using Rgb = std::array<int, 3>;

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool handlers = (wxInitAllImageHandlers(), true);
        (void)handlers;
        Frame = new wxFrame(nullptr, wxID_ANY, "view test");
        Doc.EventTarget = Frame;
        Doc.VisibilityMask = 15;
        Doc.InputMode = 5;
        View = new TuTFormArea(Frame, wxID_ANY, nullptr, &Doc, wxDefaultPosition, wxDefaultSize, 0,
                               "TestGLCanvas");
        Frame->SetClientSize(400, 300);
        Frame->Show();
        PumpUntil([&] { return View->IsShownOnScreen() && View->GetClientSize() == wxSize(400, 300); });
        ASSERT_EQ(View->GetClientSize(), wxSize(400, 300));
        Paint();
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(std::string(renderer).find("llvmpipe"), std::string::npos) << renderer;
    }

    void TearDown() override {
        Frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        // Destroy only queues the frame; an idle pass deletes it, so no later event loop can
        // paint a canvas whose document is gone.
        wxTheApp->ProcessIdle();
    }

    Viewport& Active() { return *View->GetActiveViewport(); }

    // One paint without the swap; GL must report no error.
    void Paint() {
        ASSERT_TRUE(View->RenderWithoutSwap());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Pixel at (x, y) counted from the bottom left of the canvas.
    Rgb Pixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    static bool Near(const Rgb& a, const Rgb& b, int tolerance = 1) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > tolerance) return false;
        return true;
    }

    // True when one of the pixels (x, y - 1 .. y + 1) is near the colour: a 1-px line may land
    // on either side of its ideal row.
    bool LineAt(int x, int y, const Rgb& colour) {
        for (int dy = -1; dy <= 1; ++dy)
            if (Near(Pixel(x, y + dy), colour)) return true;
        return false;
    }

    static void AddLine(Group& g, double x1, double y1, double x2, double y2, const float c[3], double z = 0,
                        uint8_t state = 1) {
        LineData d;
        d.Set(x1, y1, z, x2, y2, z);
        d.SetColour1(c);
        d.SetColour2(c);
        d.state = state;
        g.AddLine(d);
    }

    static void AddTriangle(Group& g, const double p1[3], const double p2[3], const double p3[3], const float c[3],
                            int texture = 0, int state = 1) {
        TriangleData t;
        t.SetVertex1(p1);
        t.SetVertex2(p2);
        t.SetVertex3(p3);
        t.SetColour1(c);
        t.SetColour2(c);
        t.SetColour3(c);
        for (float* n : {t.normal1, t.normal2, t.normal3}) n[2] = 1;
        t.texture = texture;
        t.state = state;
        g.AddTriangle(t);
    }

    // A square of two triangles in the plane z over [x0, x1] x [y0, y1].
    static void AddSquare(Group& g, double x0, double y0, double x1, double y1, double z, const float c[3],
                          int texture = 0, int state = 1) {
        const double a[3] = {x0, y0, z}, b[3] = {x1, y0, z}, cc[3] = {x1, y1, z}, d[3] = {x0, y1, z};
        AddTriangle(g, a, b, cc, c, texture, state);
        AddTriangle(g, a, cc, d, c, texture, state);
    }

    DocumentState Doc;
    wxFrame* Frame = nullptr;
    TuTFormArea* View = nullptr;
};
