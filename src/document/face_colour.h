// The colour a button face shows for a colour kept as three floats.
#pragma once

#include <wx/colour.h>

// Each component times 255, truncated toward zero and kept to its low 8 bits; a value that is
// not finite is 0. Alpha 255.
wxColour FaceColour(const float rgb[3]);
