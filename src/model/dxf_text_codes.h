// The codes inside DXF text values: the formatting codes of multi-line texts, the percent codes
// and caret codes of every text and the \U+XXXX escapes of characters beyond ASCII, read into
// plain text and written back.
#pragma once

#include <string>

#include <wx/string.h>

// A TEXT value as it reads: \U+XXXX escapes and the percent codes %%d, %%p, %%c, %%% and %%nnn
// turned into their characters, %%u, %%o and %%k (underline, overline, strike) dropped, case
// ignored; caret codes read as ^J the stored line break (backslash and n), "^ " a caret and
// every other control character (^@ to ^_) a blank. Anything that is no whole code stays as
// written.
wxString DxfTextFromValue(const wxString& value);

// An MTEXT value as it reads, in the same pass: what DxfTextFromValue does, and also the
// formatting codes dropped (braces, \L \l \O \o \K \k, \F \f \p up to their ';', \A \C \c \H \Q
// \T \W with their number and the ';' after it, which some writers leave out), \P, \N and \X as
// the stored line break, \~ as a blank, a stack \Sa/b; (also a^b or a#b, with \U+XXXX, caret
// codes and the escapes \/ \# \^ \; \\ inside) as a/b, divided at its first divider only, and
// \\, \{, \} as the one character they escape.
wxString DxfMTextFromValue(const wxString& value);

// One line of text as a DXF value that DxfTextFromValue reads back as the same line: ASCII as it
// is, every other character as \U+XXXX with four upper-case hex digits; one beyond U+FFFF as two
// of them, its UTF-16 surrogate halves, which DxfTextFromValue joins again. The result is plain
// ASCII whatever code page a reader assumes. Percent signs two or more in a row go out as %%%
// each, a caret as "^ ", and a backslash before "U+" as \U+005C, so that none starts a code. A
// lone surrogate half or a value beyond U+10FFFF, no character, goes out as '?'.
std::string DxfValueFromText(const wxString& line);
