// Writes the seeds of the binary model 5.0 fuzz target: small models through the program's own
// writer, so that a run starts from files as Save makes them and each input is read quickly.
//   marbolt_fuzzseeds <dir>           writes the seeds to dir
//   marbolt_fuzzseeds --check <dir>   fails when the files there differ from what it makes
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "files/zkv_content.h"
#include "files/zkv_file.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/viewport.h"
#include "model_output.h"

namespace {

const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};

struct Model {
    Group main;
    GroupStore store;
    wxArrayString textures;
    ZkvViewSettings view;

    Model() {
        for (int i = 0; i < kViewportCount; ++i) view.viewports[static_cast<size_t>(i)].ViewportIndex = i;
    }
};

// Every kind of element of a drawing: lines (one a snap line), textured triangles, arcs in each
// plane and a full circle, texts (one of two lines, one past Latin-1), named selection blocks.
void Elements(Model& m) {
    Group& g = m.main;
    LineData l;
    l.Set(0, 0, 0, 4, 0, 0);
    l.snap = 1;
    g.AddLine(l);
    l.Set(4, 0, 0, 4, 3, 0);
    l.snap = 0;
    l.SetColour1(0.5f, 0.25f, 0);
    g.AddLine(l);
    for (int k = 0; k < 2; ++k) {
        TriangleData t;
        t.SetVertex1(0, 0, k);
        t.SetVertex2(1, 0, k);
        t.SetVertex3(0, 1, k + 0.5);
        t.ComputeFlatNormal();
        t.SetTexCoord2(1, 0);
        t.SetTexCoord3(0, 1);
        t.SetColour2(0, 0, 1);
        t.texture = k + 1;
        g.AddTriangle(t);
    }
    m.textures.Add("brick.png");
    m.textures.Add("/tex/stone.jpg");
    const uint8_t b1[4] = {1, 0, 0, 0}, b2[4] = {2, 4, 0, 0};
    for (int plane = 0; plane < 3; ++plane) {
        const double c[3] = {10.0 + plane, 0, 0}, s[3] = {12.0 + plane, 1, 1}, e[3] = {10.0 + plane, 2, 2};
        g.AddArc(c, s, e, plane, kRed, plane == 0 ? b1 : b2);
    }
    const double full[3] = {20, 20, 0}, rim[3] = {21, 20, 0};
    g.AddArc(full, rim, rim, 2, kGreen, nullptr);
    const double p[3] = {0, 5, 0};
    g.AddText("A\\nB", p, 5, 0, 2, 30.0, 2.5, kGreen, b1, "stdtext");
    g.AddText(wxString::FromUTF8("a\xe2\x82\xac" "b"), p, 9, 1, 1, -45, 0.5, kRed, b2, "stdtext");
    g.SetBlockName(1, "first");
    g.SetBlockName(2, wxString::FromUTF8("zw\xc3\xb6lf"));
}

// Groups linked under a turned parent, a camera looking through a viewport, and view settings
// away from their start values.
void Groups(Model& m, Viewport* viewports) {
    Group* parent = m.store.NewGroup();
    parent->SetName("parent");
    LineData l;
    l.Set(0, 0, 0, 0, 0, 9);
    parent->AddLine(l);
    parent->position[0] = 7;
    parent->rotation[2] = 0.5;
    parent->alpha = 0.5f;
    Group* child = m.store.NewGroup();
    child->SetName("child");
    child->drawFlags = 3;
    l.Set(1, 1, 1, 2, 2, 2);
    child->AddLine(l);
    m.store.Link(parent, child);
    Camera* cam = m.store.NewCamera();
    cam->SetName("Cam");
    cam->fov = 60;
    cam->stereo = 1;
    cam->separation = 0.2;
    cam->position[1] = -10;
    cam->SetViewport(&viewports[2]);
    ZkvViewSettings& v = m.view;
    v.background[0] = 0.1f;
    v.visibility = 13;
    v.originOffset[0] = 1;
    v.originOffset[2] = -3;
    v.printWindow[2] = 30;
    v.printWindow[3] = 40;
    v.pageCount = 4;
    v.activeViewport = 3;
    v.viewports[1].HalfHeight = 55;
    v.viewports[1].ShadeMode = 2;
    v.viewports[3].WorkingPlane = 0;
}

// Writes the model's seed to dir/name, or with check set compares it with the file there.
bool Output(Model& m, const wxString& dir, const char* name, bool check) {
    // A seed the reader refuses would only test the refusal.
    ZkvContent content;
    if (ZkvFile::ParseBinary(ModelImage(m.main, m.store, m.textures, m.view), content) != ZkvFile::kRead) {
        std::fprintf(stderr, "%s: the reader refuses what the writer made\n", name);
        return false;
    }
    return OutputModel(m.main, m.store, m.textures, m.view, dir + "/" + name, check);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) return 2;
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: marbolt_fuzzseeds [--check] <dir>\n");
        return 2;
    }
    const wxString dir = wxString::FromUTF8(args[0].c_str());
    // The file keeps a text's string and place, not its strokes: laying it out needs no font, and
    // the note that none was found says nothing here.
    wxLogNull noFontNote;
    bool ok = true;
    {
        Model m;
        ok = Output(m, dir, "empty.zkv", check) && ok;
    }
    {
        Model m;
        Elements(m);
        ok = Output(m, dir, "elements.zkv", check) && ok;
    }
    {
        // The camera's viewport outlives the store, which lets go of it when the camera goes.
        Viewport viewports[kViewportCount];
        for (int i = 0; i < kViewportCount; ++i) viewports[i].ViewportIndex = i;
        Model m;
        Groups(m, viewports);
        ok = Output(m, dir, "groups.zkv", check) && ok;
    }
    return ok ? 0 : 1;
}
