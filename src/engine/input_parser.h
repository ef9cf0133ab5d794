// The typed-input parser: a line typed on the command line read as a point, a polar offset, a
// distance or angle, or else a command word.
#pragma once

#include <wx/string.h>

#include "document/cmd_data.h"
#include "model/number_text.h"

struct ParsedInput {
    enum class Outcome { Data, Word, Error };
    Outcome outcome = Outcome::Word;
    CmdData data;  // meaningful for Data
};

// plane: the WorkingPlane of the active viewport (0 normal X, 1 normal Y, 2 or 255 normal Z); it
// places the two values of a two-value or polar form.
ParsedInput ParseTypedInput(const wxString& text, int plane);

// Whether the text is a length in feet and inches; the length in feet goes to out.
bool ParseFeetInches(const wxString& text, double& out);

