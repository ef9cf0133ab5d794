// The triangle property page.
#include "panels/trian_panel.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

const Vertex NoVertex;
const Colour NoColour;
const Normal NoNormal;
const TexCoord NoTexCoord;

// Text after the last path separator, or the whole path when there is none: with "/" as separator,
// a/b/c.png gives c.png.
wxString FileNamePart(const wxString& path) {
    const int at = path.Find(wxFileName::GetPathSeparator(), true);
    return at == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(at) + 1);
}

}  // namespace

TrianPanel::TrianPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    // Apply, cancel and blocks ids for BeginPage. Values and Boxes share one layout: 0 to 8 are
    // the three corners' X, Y, Z, 9 to 14 the U, V pairs, and 15 to 23 the normals' X, Y, Z.
    wxBoxSizer* top = BeginPage(261, 262, 270);
    const wxString axes[3] = {"X", "Y", "Z"};
    const wxString points[3] = {_("Point 1"), _("Point 2"), _("Point 3")};
    const wxString textures[3] = {_("Texture 1"), _("Texture 2"), _("Texture 3")};
    const wxString normals[3] = {_("Normal 1"), _("Normal 2"), _("Normal 3")};
    const wxString normalAxes[3] = {_("X"), _("Y"), _("Z")};
    for (int k = 0; k < 3; ++k) {
        AddLine(top);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, points[k]), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // All three colour buttons share OnColour, which takes the corner from the id's distance
        // to ID_COLOUR1.
        ColourButtons[k] = new wxButton(this, ID_COLOUR1 + k, wxString());
        Bind(wxEVT_BUTTON, &TrianPanel::OnColour, this, ID_COLOUR1 + k);
        row->Add(ColourButtons[k], 0, wxLEFT, 10);
        top->Add(row);
        auto* grid = new wxFlexGridSizer(2);
        for (int i = 0; i < 3; ++i) Boxes[k * 3 + i] = AddBox(grid, axes[i], &Values[k * 3 + i]);
        top->Add(grid);
    }
    AddLine(top);
    auto* textureRow = new wxBoxSizer(wxHORIZONTAL);
    textureRow->Add(new wxStaticText(this, wxID_ANY, _("Texture ID")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    TextureButton = new wxButton(this, ID_TEXTURE, wxString());
    Bind(wxEVT_BUTTON, &TrianPanel::OnSetTexture, this, ID_TEXTURE);
    textureRow->Add(TextureButton, 0, wxLEFT, 10);
    top->Add(textureRow);
    // Starts as "0", the label ShowFileName gives texture 0.
    FileLabel = new wxStaticText(this, wxID_ANY, "0");
    top->Add(FileLabel, 0, wxALL, 5);
    for (int k = 0; k < 3; ++k) {
        AddLine(top);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, textures[k]), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The three Pick buttons share OnPickTex through consecutive ids counted from ID_PICK1.
        row->Add(new wxButton(this, ID_PICK1 + k, _("Pick")), 0, wxLEFT, 10);
        Bind(wxEVT_BUTTON, &TrianPanel::OnPickTex, this, ID_PICK1 + k);
        top->Add(row);
        auto* grid = new wxFlexGridSizer(2);
        Boxes[9 + k * 2] = AddBox(grid, _("U"), &Values[9 + k * 2]);
        Boxes[10 + k * 2] = AddBox(grid, _("V"), &Values[10 + k * 2]);
        top->Add(grid);
    }
    for (int k = 0; k < 3; ++k) {
        AddLine(top);
        top->Add(new wxStaticText(this, wxID_ANY, normals[k]), 0, wxALL, 5);
        auto* grid = new wxFlexGridSizer(2);
        for (int i = 0; i < 3; ++i) Boxes[15 + k * 3 + i] = AddBox(grid, normalAxes[i], &Values[15 + k * 3 + i]);
        top->Add(grid, 1);
    }
    EndPage(top);
}

// Only the front of the selection is checked, and only against the current group's triangle count.
Triangle* TrianPanel::FirstTriangle() const {
    Group* group = Document->CurrentGroup;
    if (!group || Document->SelectedTriangles.empty()) return nullptr;
    const int pos = Document->SelectedTriangles.front();
    if (pos < 0 || pos >= group->triangles.GetCount()) return nullptr;
    return &group->triangles.Item(pos);
}

// The texture number lives only in the button label: strtol reads the leading digits, so "12x"
// gives 12 and plain text gives 0, and the long is clamped into int32 range before narrowing.
int TrianPanel::ShownTexture() const {
    const std::string text = TextureButton->GetLabel().ToStdString();
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, static_cast<long>(INT32_MIN), static_cast<long>(INT32_MAX)));
}

// Texture n names files[n - 1], so texture 2 shows the second file's name; 0 shows "0", and a
// number below 0 or past the list shows an empty label.
void TrianPanel::ShowFileName(int texture) {
    const wxArrayString& files = Document->TextureFiles;
    if (texture == 0)
        FileLabel->SetLabel("0");
    else if (texture < 0 || static_cast<size_t>(texture) > files.GetCount())
        FileLabel->SetLabel(wxString());
    else
        FileLabel->SetLabel(FileNamePart(files[static_cast<size_t>(texture) - 1]));
}

void TrianPanel::ShowSelection() {
    const Triangle* t = FirstTriangle();
    if (!t) return;
    // Same position FirstTriangle checked, so triangleAttrs is read in step with triangles.
    const ElemAttr& attr = Document->CurrentGroup->triangleAttrs[Document->SelectedTriangles.front()];
    std::copy(attr.blockIds, attr.blockIds + 4, BlockIds);
    TextureButton->SetLabel(FormatInteger(t->texture));
    ShowFileName(t->texture);
    for (int k = 0; k < 3; ++k) {
        const TexCoord& uv = t->t[k] ? *t->t[k] : NoTexCoord;
        Values[9 + k * 2] = FormatFloat(uv.u);
        Values[10 + k * 2] = FormatFloat(uv.v);
        const Vertex& v = t->v[k] ? *t->v[k] : NoVertex;
        const double p[3] = {v.x, v.y, v.z};
        // Positions show with the origin offset added per axis; texture coordinates and normals
        // show as stored, through FormatFloat.
        for (int i = 0; i < 3; ++i) Values[k * 3 + i] = FormatReal(p[i] + Document->OriginOffset[i]);
        const Normal& n = t->n[k] ? *t->n[k] : NoNormal;
        const float nv[3] = {n.x, n.y, n.z};
        for (int i = 0; i < 3; ++i) Values[15 + k * 3 + i] = FormatFloat(nv[i]);
        const Colour& c = t->c[k] ? *t->c[k] : NoColour;
        Colours[k * 3] = c.r;
        Colours[k * 3 + 1] = c.g;
        Colours[k * 3 + 2] = c.b;
        // Colours holds three channels per corner, so corner k's colour starts at k * 3.
        PaintButton(ColourButtons[k], &Colours[k * 3]);
    }
    TransferDataToWindow();
}

void TrianPanel::OnApply(wxCommandEvent&) {
    Triangle* first = FirstTriangle();
    if (!first) return;
    Group* group = Document->CurrentGroup;
    // The boxes go back into Values before any comparison reads them.
    TransferDataFromWindow();

    const IndexArray& selected = Document->SelectedTriangles;
    const bool blocks = BlocksChanged(group->triangleAttrs[selected.front()].blockIds);
    bool colour[3], corner[3], uvTaken[3], normal[3];
    bool taken[24] = {};
    double typed[24] = {};
    int32_t texture = 0;
    // The label must differ from the stored texture and read as an integer; an unreadable label is
    // dropped without a report.
    const bool textureChanged =
        TextureButton->GetLabel() != FormatInteger(first->texture) && ParseInteger(TextureButton->GetLabel(), texture);
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    bool any = blocks || textureChanged;
    for (int k = 0; k < 3; ++k) {
        const Colour& c = first->c[k] ? *first->c[k] : NoColour;
        colour[k] = c.r != Colours[k * 3] || c.g != Colours[k * 3 + 1] || c.b != Colours[k * 3 + 2];
        const Vertex& v = first->v[k] ? *first->v[k] : NoVertex;
        const double p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            const double offset = Document->OriginOffset[i];
            // The axis offset is removed from what was typed, so with offset 10 typing 15 stores
            // 5.
            taken[k * 3 + i] = RealChanged(axes[i], Values[k * 3 + i], FormatReal(p[i] + offset), typed[k * 3 + i], offset);
        }
        corner[k] = taken[k * 3] || taken[k * 3 + 1] || taken[k * 3 + 2];
        const TexCoord& uv = first->t[k] ? *first->t[k] : NoTexCoord;
        // UV and normal boxes are compared with FormatFloat text and read with asFloat, matching
        // the float fields they end up in.
        taken[9 + k * 2] = RealChanged(_("U"), Values[9 + k * 2], FormatFloat(uv.u), typed[9 + k * 2], 0, true);
        taken[10 + k * 2] = RealChanged(_("V"), Values[10 + k * 2], FormatFloat(uv.v), typed[10 + k * 2], 0, true);
        uvTaken[k] = taken[9 + k * 2] || taken[10 + k * 2];
        const Normal& n = first->n[k] ? *first->n[k] : NoNormal;
        const float nv[3] = {n.x, n.y, n.z};
        for (int i = 0; i < 3; ++i)
            taken[15 + k * 3 + i] =
                RealChanged(axes[i], Values[15 + k * 3 + i], FormatFloat(nv[i]), typed[15 + k * 3 + i], 0, true);
        normal[k] = taken[15 + k * 3] || taken[16 + k * 3] || taken[17 + k * 3];
        any = any || colour[k] || corner[k] || uvTaken[k] || normal[k];
    }
    // With nothing changed no level is taken and nothing is purged; only focus returns.
    if (!any) {
        PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
        return;
    }

    TakeUndoLevel();
    std::vector<Triangle*> triangles;
    std::vector<uint8_t*> ids;
    // Stale positions are skipped so triangles and ids stay paired entry for entry.
    for (int pos : selected) {
        if (pos < 0 || pos >= group->triangles.GetCount()) continue;
        triangles.push_back(&group->triangles.Item(pos));
        ids.push_back(group->triangleAttrs[pos].blockIds);
    }
    if (blocks) WriteBlockIds(ids, _("error--Triangle(s) already has 4 Ids(max value), Ignoring..."));
    for (int k = 0; k < 3; ++k)
        if (colour[k]) {
            // One colour entry per changed corner, shared by every selected triangle's corner k.
            Colour* c = group->AddColour(&Colours[k * 3]);
            for (Triangle* t : triangles) t->c[k] = c;
        }
    if (textureChanged)
        for (Triangle* t : triangles) t->texture = texture;
    for (int k = 0; k < 3; ++k) {
        if (corner[k])
            for (Triangle* t : triangles) {
                const Vertex& v = t->v[k] ? *t->v[k] : NoVertex;
                // Only typed axes replace the triangle's own: typing just Y of corner 2 keeps each
                // triangle's own X and Z for that corner.
                const double p[3] = {taken[k * 3] ? typed[k * 3] : v.x, taken[k * 3 + 1] ? typed[k * 3 + 1] : v.y,
                                     taken[k * 3 + 2] ? typed[k * 3 + 2] : v.z};
                t->v[k] = group->AddVertex(p);
            }
    }
    for (int k = 0; k < 3; ++k) {
        if (uvTaken[k])
            for (Triangle* t : triangles) {
                const TexCoord& uv = t->t[k] ? *t->t[k] : NoTexCoord;
                // An untyped component keeps each triangle's own value; a typed one, already
                // narrowed in RealChanged, is cast back to float.
                t->t[k] = group->AddTexCoord(taken[9 + k * 2] ? static_cast<float>(typed[9 + k * 2]) : uv.u,
                                             taken[10 + k * 2] ? static_cast<float>(typed[10 + k * 2]) : uv.v);
            }
    }
    for (int k = 0; k < 3; ++k) {
        if (normal[k])
            for (Triangle* t : triangles) {
                const Normal& n = t->n[k] ? *t->n[k] : NoNormal;
                // Same per-axis rule as the corners, for the normal at corner k.
                const float nv[3] = {taken[15 + k * 3] ? static_cast<float>(typed[15 + k * 3]) : n.x,
                                     taken[16 + k * 3] ? static_cast<float>(typed[16 + k * 3]) : n.y,
                                     taken[17 + k * 3] ? static_cast<float>(typed[17 + k * 3]) : n.z};
                t->n[k] = group->AddNormal(nv);
            }
    }
    // Reached only after something was written.
    group->Purge();
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

void TrianPanel::OnColour(wxCommandEvent& event) {
    const int k = event.GetId() - ID_COLOUR1;
    // k outside 0 to 2 is ignored; the three channels of corner k start at Colours[k * 3].
    if (k >= 0 && k < 3) PickColour(&Colours[k * 3], ColourButtons[k]);
}

void TrianPanel::OnSetTexture(wxCommandEvent&) {
    if (!ChooseTexture) return;
    // A result of 0 means no choice; otherwise it is the texture plus one, so 3 sets texture 2.
    // The choice is shown on the button and reaches the triangles only on Apply.
    const int result = ChooseTexture(&Document->TextureFiles, ShownTexture());
    if (result == 0) return;
    const int chosen = result - 1;
    TextureButton->SetLabel(FormatInteger(chosen));
    ShowFileName(chosen);
}

void TrianPanel::OnPickTex(wxCommandEvent& event) {
    const int k = event.GetId() - ID_PICK1;
    const int n = ShownTexture();
    const wxArrayString& files = Document->TextureFiles;
    // Needs a texture that names a file: 0, a negative number or one past the list does nothing.
    if (k < 0 || k > 2 || !PickTexCoord || n <= 0 || static_cast<size_t>(n) > files.GetCount()) return;
    const wxString& path = files[static_cast<size_t>(n) - 1];
    // Only a regular file is read: a FIFO would block the GUI thread.
    if (!wxFileName::FileExists(path)) {
        SendFrameEvent(GetEventHandler(), EVT_HISTORY_MESSAGE,
                       wxString::Format(_("Can't load image from file '%s': file does not exist."), path));
        return;
    }
    wxImage picture;
    // Any image type is tried; a failed load returns without a message.
    if (!picture.LoadFile(path, wxBITMAP_TYPE_ANY, -1) || !picture.IsOk()) return;
    double uv[2] = {0, 0};
    // The picker must return 1 and two finite values, or nothing changes.
    if (PickTexCoord(picture, uv) != 1 || !std::isfinite(uv[0]) || !std::isfinite(uv[1])) return;
    // Only this corner's two boxes take the pick: the other boxes may hold edits not yet applied.
    for (int i = 0; i < 2; ++i) {
        Values[9 + k * 2 + i] = FormatReal(uv[i]);
        // Values is set along with the box so both agree; ChangeValue sets the text without
        // sending a text-change event.
        Boxes[9 + k * 2 + i]->ChangeValue(Values[9 + k * 2 + i]);
    }
}
