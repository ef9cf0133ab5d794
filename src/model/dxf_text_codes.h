// The codes inside DXF text values: the formatting codes of multi-line texts, the percent codes
// of every text and the \U+XXXX escapes of characters beyond ASCII, read into plain text and
// written back.
#pragma once

#include <string>

#include <wx/string.h>

// A TEXT value as it reads: \U+XXXX escapes and the percent codes %%d, %%p, %%c, %%% and %%nnn
// turned into their characters, %%u, %%o and %%k (underline, overline, strike) dropped, case
// ignored. Anything that is no whole code stays as written.
wxString DxfTextFromValue(const wxString& value);

// An MTEXT value as it reads, in one pass: what DxfTextFromValue does, and also the formatting
// codes dropped (braces, \A \C \c \F \f \H \p \Q \T \W up to their ';', \L \l \O \o \K \k),
// \P, \N and ^J as the stored line break (backslash and n), \~ and ^I as a blank, a stack
// \Sa/b; (also a^b or a#b) as a/b, and \\, \{, \} as the one character they escape.
wxString DxfMTextFromValue(const wxString& value);

// One line of text as a DXF value: ASCII as it is, every other character as \U+XXXX with four
// upper-case hex digits; one beyond U+FFFF as two of them, its UTF-16 surrogate halves, which
// DxfTextFromValue joins again. The result is plain ASCII whatever code page a reader assumes.
// Percent signs two or more in a row go out as %%% each, so they read back as themselves.
std::string DxfValueFromText(const wxString& line);
