// Whether a text stays within the model's range (model_range.h) once laid out: the check the
// range check of the model makes for every text where it is seen.
#pragma once

#include <wx/string.h>

// The standard style: a new text's, and every text's that a DXF file brings back.
constexpr const char* kStandardTextStyle = "stdtext";

// Whether a text laid out with its style's font at this height, angle and insertion point gives
// only numbers within the model's range (stroke points, width, total height, corners and printed
// points) in every alignment, plane and flip. It bounds the layout rather than doing it, so a
// text within a small factor of the range's edge is refused too. A style whose font cannot be
// had lays nothing out here, but a DXF export brings the text back in the standard style: it is
// bounded as that lays it out, and passes only when no font can be had at all (the font messages
// are those of CadText::Layout). A height, angle or insertion coordinate that is no finite number
// fails.
bool TextLaysOutFinite(const wxString& text, double height, double angle, const double insertion[3],
                       const wxString& style);
