// Whether a text stays within the range of numbers once laid out: the one check that readers,
// the text command and the text page make before a text enters the model.
#pragma once

#include <wx/string.h>

// Whether a text laid out with its style's font at this height, angle and insertion point gives
// only finite numbers (stroke points, width, total height, corners and printed points) in every
// alignment, plane and flip. It bounds the layout rather than doing it, so a text within a small
// factor of the largest double is refused too. A style whose font cannot be had passes, as such
// a text lays nothing out (the font messages are those of CadText::Layout); a height, angle or
// insertion coordinate that is no finite number fails.
bool TextLaysOutFinite(const wxString& text, double height, double angle, const double insertion[3],
                       const wxString& style);
