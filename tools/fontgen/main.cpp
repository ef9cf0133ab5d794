// Makes the program's model data files through its own writer: the stroke font "stdtext.zkv"
// from the Hershey stroke data of Debian's hershey-fonts-data package (rowmans.jhf, and for the
// signs of Latin-1 it lacks mathlow.jhf, greeks.jhf, symbolic.jhf and markers.jhf from the same
// directory), and the camera glyph "camera.zkv" drawn here.
//
//   marbolt_fontgen <rowmans.jhf> <data dir>           writes both files into the directory
//   marbolt_fontgen --check <rowmans.jhf> <data dir>   fails when the files there differ
#include <cstdio>
#include <string>
#include <vector>

#include <wx/init.h>

#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "composed_glyphs.h"
#include "model_output.h"
#include "stroke_glyphs.h"

namespace {

// Each glyph is a group whose id is its character code: the strokes as lines and one snap line
// from the pen's start to the next character's. The main drawing stays empty.
void BuildFontModel(const StrokeFont& font, GroupStore& store) {
    for (const auto& [code, glyph] : font) {
        Group* g = store.NewGroup();
        store.SetGroupId(*g, code);
        LineData l;
        for (const Stroke& s : glyph.strokes)
            for (size_t i = 1; i < s.size(); ++i) {
                if (s[i - 1] == s[i]) continue;
                l.Set(s[i - 1][0], s[i - 1][1], 0, s[i][0], s[i][1], 0);
                g->AddLine(l);
            }
        l.Set(0, 0, 0, glyph.advance, 0, 0);
        l.snap = 1;
        g->AddLine(l);
    }
}

void AddEdges(Group& g, const std::vector<std::array<double, 3>>& points,
              const std::vector<std::pair<int, int>>& edges, const float colour[3]) {
    LineData l;
    l.SetColour1(colour);
    l.SetColour2(colour);
    for (const auto& [a, b] : edges) {
        l.SetP1(points[static_cast<size_t>(a)].data());
        l.SetP2(points[static_cast<size_t>(b)].data());
        g.AddLine(l);
    }
}

// The camera glyph: a unit box at the origin, a lens opening toward +Y (the way a camera
// looks) and a triangle on top pointing to +Z (its up).
void BuildCameraModel(Group& main) {
    const double h = 0.5;
    std::vector<std::array<double, 3>> box;
    for (double z : {-h, h})
        for (double y : {-h, h})
            for (double x : {-h, h}) box.push_back({x, y, z});
    const std::vector<std::pair<int, int>> boxEdges = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                       {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const float grey[3] = {0.8f, 0.8f, 0.8f};
    AddEdges(main, box, boxEdges, grey);

    const double n = 0.25, f = 0.45, far = 1.0;
    const std::vector<std::array<double, 3>> lens = {{-n, h, -n}, {n, h, -n}, {n, h, n}, {-n, h, n},
                                                     {-f, far, -f}, {f, far, -f}, {f, far, f}, {-f, far, f}};
    const std::vector<std::pair<int, int>> lensEdges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const float cyan[3] = {0.0f, 0.8f, 1.0f};
    AddEdges(main, lens, lensEdges, cyan);

    const std::vector<std::array<double, 3>> mark = {{-0.25, 0, h}, {0.25, 0, h}, {0, 0, 0.9}};
    const float orange[3] = {1.0f, 0.6f, 0.0f};
    AddEdges(main, mark, {{0, 1}, {1, 2}, {2, 0}}, orange);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) return 2;
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: marbolt_fontgen [--check] <rowmans.jhf> <data dir>\n");
        return 2;
    }

    StrokeFont font;
    HersheySigns signs;
    std::string error;
    const size_t slash = args[0].rfind('/');
    const std::string hersheyDir = slash == std::string::npos ? "." : args[0].substr(0, slash);
    if (!ReadJhfFont(args[0], font, error) || !ReadHersheySigns(hersheyDir, signs, error) ||
        !AddComposedGlyphs(font, signs, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const wxString dir = wxString::FromUTF8(args[1].c_str());
    bool ok;
    {
        Group main;
        GroupStore store;
        BuildFontModel(font, store);
        ok = OutputModel(main, store, wxArrayString(), ZkvViewSettings(), dir + "/stdtext.zkv", check);
    }
    {
        Group main;
        GroupStore store;
        BuildCameraModel(main);
        ok = OutputModel(main, store, wxArrayString(), ZkvViewSettings(), dir + "/camera.zkv", check) && ok;
    }
    return ok ? 0 : 1;
}
