// The text property page.
#include "panels/cad_text_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/cad_text_range.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

// Out-of-range stored values are shown as these entries.
int ShownAlignment(int a) { return a >= 1 && a <= 9 ? a - 1 : 0; }
// A stored plane outside 0 to 2 is shown as Z. OnApply compares against the same mapping.
int ShownPlane(int p) { return p >= 0 && p <= 2 ? p : 2; }
// Any nonzero flip is shown as True.
int ShownFlip(int f) { return f == 0 ? 0 : 1; }

// Stored text holds each line break as a backslash followed by n. ShownString turns these into
// real newlines for the multiline box, and StoredString turns them back.
wxString ShownString(wxString s) {
    s.Replace("\\n", "\n");
    return s;
}

wxString StoredString(wxString s) {
    s.Replace("\n", "\\n");
    return s;
}

}  // namespace

// Boxes 0 to 2 hold the point, 3 the angle, 4 the height and 5 the font; all are validated into
// Values. The text box has no validator and is read directly in OnApply.
CadTextPanel::CadTextPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style)
    : PropertyPage(parent, document, id, pos, size, style) {
    wxBoxSizer* top = BeginPage(273, 272, 271);
    AddLine(top);
    ColourButton = AddPointRow(top, _("Point"), ID_COLOUR, Boxes, Values);
    Bind(wxEVT_BUTTON, &CadTextPanel::OnColour, this, ID_COLOUR);
    AddLine(top);

    auto* align = new wxStaticBoxSizer(wxVERTICAL, this, "Align");
    wxWindow* alignBox = align->GetStaticBox();
    const wxString places[] = {_("Top left"),    _("Top center"),    _("Top right"),
                               _("Middle left"), _("Middle center"), _("Middle right"),
                               _("Bottom left"), _("Bottom center"), _("Bottom right")};
    AlignChoice = new wxChoice(alignBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, 9, places);
    AlignChoice->SetSelection(0);
    const wxString flips[] = {_("False"), _("True")};
    FlipBox = new wxRadioBox(alignBox, wxID_ANY, "Flip", wxDefaultPosition, wxDefaultSize, 2, flips, 1,
                             wxRA_SPECIFY_ROWS);
    const wxString planes[] = {"X", "Y", "Z"};
    PlaneBox = new wxRadioBox(alignBox, wxID_ANY, "Plane", wxDefaultPosition, wxDefaultSize, 3, planes, 1,
                              wxRA_SPECIFY_ROWS);
    for (wxWindow* control : {static_cast<wxWindow*>(AlignChoice), static_cast<wxWindow*>(FlipBox),
                              static_cast<wxWindow*>(PlaneBox)})
        align->Add(control, 0, wxEXPAND | wxALL, 5);
    top->Add(align, 0, wxEXPAND | wxALL, 5);

    // A negative box index means no validator, and the box stretches to take the page's spare
    // height.
    auto titled = [&](const wxString& title, int box, long boxStyle) {
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* text = new wxTextCtrl(frame->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    boxStyle);
        if (box >= 0) text->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &Values[box]));
        frame->Add(text, box >= 0 ? 0 : 1, wxEXPAND | wxALL, 5);
        top->Add(frame, box >= 0 ? 0 : 1, wxEXPAND | wxALL, 5);
        return text;
    };
    Boxes[3] = titled("Angle", 3, 0);
    Boxes[4] = titled("Height", 4, 0);
    TextBox = titled("Text", -1, wxTE_MULTILINE | wxHSCROLL);
    // The font is shown only: the page never applies it.
    Boxes[5] = titled("Font", 5, wxTE_READONLY);
    SetSizer(top);
    // Scrolling lets the page be taller than the space it is given.
    SetScrollRate(10, 10);
    FitInside();
}

// Null when there is no group or no selection, when the first index is out of range, or when that
// text has no insertion point.
CadText* CadTextPanel::FirstText() const {
    Group* group = Document->CurrentGroup;
    if (!group || Document->SelectedTexts.empty()) return nullptr;
    const int pos = Document->SelectedTexts.front();
    if (pos < 0 || pos >= group->texts.GetCount()) return nullptr;
    CadText& text = group->texts.Item(pos);
    return text.insertion ? &text : nullptr;
}

void CadTextPanel::ShowSelection() {
    const CadText* text = FirstText();
    if (!text) return;
    const ElemAttr& attr = Document->CurrentGroup->textAttrs[Document->SelectedTexts.front()];
    std::copy(attr.blockIds, attr.blockIds + 4, BlockIds);
    const double point[3] = {text->insertion->x, text->insertion->y, text->insertion->z};
    for (int i = 0; i < 3; ++i) Values[i] = FormatReal(point[i] + Document->OriginOffset[i]);
    Values[3] = FormatReal(text->GetAngle());
    Values[4] = FormatReal(text->GetHeight());
    Values[5] = text->GetStyle();
    TextBox->SetValue(ShownString(text->text));
    PlaneBox->SetSelection(ShownPlane(text->GetPlane()));
    FlipBox->SetSelection(ShownFlip(text->GetFlip()));
    AlignChoice->SetSelection(ShownAlignment(text->GetAlignment()));
    TransferDataToWindow();
    ShowColour(text->colour, TextColour, ColourButton);
}

void CadTextPanel::OnApply(wxCommandEvent&) {
    CadText* first = FirstText();
    if (!first) return;
    Group* group = Document->CurrentGroup;
    TransferDataFromWindow();

    const IndexArray& selected = Document->SelectedTexts;
    const bool blocks = BlocksChanged(group->textAttrs[selected.front()].blockIds);
    const bool colour = ColourDiffers(first->colour, TextColour);
    bool layout = false;
    const double* offset = Document->OriginOffset;
    const double point[3] = {first->insertion->x, first->insertion->y, first->insertion->z};
    const wxString axes[3] = {_("X"), _("Y"), _("Z")};
    double typed[3] = {};
    bool taken[3] = {};
    for (int i = 0; i < 3; ++i) {
        const wxString shown = FormatReal(point[i] + offset[i]);
        // taken[i] marks an axis whose typed value replaces that coordinate in every selected
        // text.
        taken[i] = RealChanged(axes[i], Values[i], shown, typed[i], offset[i]);
    }
    const bool moved = taken[0] || taken[1] || taken[2];
    double angle = 0, height = 0;
    const bool angleChanged = RealChanged("Angle", Values[3], FormatReal(first->GetAngle()), angle);
    // Layout follows whether the height text differs, not whether RealChanged accepted it.
    const bool heightDiffers = Values[4] != FormatReal(first->GetHeight());
    layout |= heightDiffers;
    const bool heightChanged = RealChanged("Height", Values[4], FormatReal(first->GetHeight()), height);
    const int alignment = AlignChoice->GetSelection();
    const bool alignChanged = alignment != ShownAlignment(first->GetAlignment());
    const int plane = PlaneBox->GetSelection();
    const bool planeChanged = plane != ShownPlane(first->GetPlane());
    const int flip = FlipBox->GetSelection();
    const bool flipChanged = flip != ShownFlip(first->GetFlip());
    const wxString string = StoredString(TextBox->GetValue());
    const bool stringChanged = string != first->text;
    layout |= alignChanged || planeChanged || flipChanged || stringChanged;

    // write decides both the undo level and the final purge.
    const bool write = blocks || colour || moved || angleChanged || heightChanged || alignChanged ||
                       planeChanged || flipChanged || stringChanged;
    std::vector<CadText*> texts;
    std::vector<uint8_t*> ids;
    // Texts are filtered by the same tests as FirstText.
    for (int pos : selected) {
        if (pos < 0 || pos >= group->texts.GetCount() || !group->texts.Item(pos).insertion) continue;
        texts.push_back(&group->texts.Item(pos));
        ids.push_back(group->textAttrs[pos].blockIds);
    }
    // A text that would run past the range of numbers refuses the whole Apply; the boxes keep
    // what was typed.
    auto newPoint = [&](const CadText& text, double p[3]) {
        const Vertex& v = *text.insertion;
        p[0] = taken[0] ? typed[0] : v.x, p[1] = taken[1] ? typed[1] : v.y, p[2] = taken[2] ? typed[2] : v.z;
    };
    // Every text is checked before anything is written, so a refused Apply leaves the model and
    // the undo history untouched.
    if (moved || angleChanged || heightChanged || stringChanged)
        for (const CadText* text : texts) {
            double p[3];
            newPoint(*text, p);
            if (!TextLaysOutFinite(stringChanged ? string : text->text, heightChanged ? height : text->GetHeight(),
                                   angleChanged ? angle : text->GetAngle(), p, text->GetStyle())) {
                SendFrameEvent(GetEventHandler(), EVT_HISTORY_MESSAGE, _("Data reject"));
                PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
                return;
            }
        }
    if (write) TakeUndoLevel();
    if (blocks) WriteBlockIds(ids, _("error--Text(s) already has 4 Ids(max value), Ignoring..."));
    if (colour) {
        Colour* c = group->AddColour(TextColour);
        for (CadText* text : texts) text->colour = c;
    }
    if (moved)
        for (CadText* text : texts) {
            double p[3];
            newPoint(*text, p);
            // The text is pointed at a pooled record for its new point; the old record itself is
            // not moved.
            text->insertion = group->AddVertex(p);
        }
    // All setters run before any Layout, so each layout sees the final values.
    for (CadText* text : texts) {
        if (angleChanged) text->SetAngle(angle);
        if (heightChanged) text->SetHeight(height);
        if (alignChanged) text->SetAlignment(alignment + 1);
        if (planeChanged) text->SetPlane(plane);
        if (flipChanged) text->SetFlip(flip);
        if (stringChanged) text->SetText(string);
    }
    if (layout)
        for (CadText* text : texts) text->Layout();
    // Purged only when something was written, after every text holds its new point.
    if (write) group->PurgeVertices();
    PostMenuCommand(ID_FOCUS_COMMAND_LINE, 0);
}

// The picked colour reaches the texts only on Apply, where it is compared with the first text's
// colour.
void CadTextPanel::OnColour(wxCommandEvent&) { PickColour(TextColour, ColourButton); }
