// Numbers as the boxes and the command line show and read them: always without the locale.
#pragma once

#include <cstdint>

#include <wx/string.h>

// A finite number that uses up the whole text, read without the locale; range errors and
// non-finite values are no number.
bool ParseNumber(const wxString& text, double& out);

// The finite number the text begins with (the longest leading part that reads as one).
bool ParseLeadingNumber(const wxString& text, double& out);

// A base-10 integer that uses up the whole text and fits 32 bits.
bool ParseInteger(const wxString& text, int32_t& out);

// printf formats of one value ("%lf", "%f", "%d") in the C locale.
wxString FormatReal(double value);    // "%lf"
wxString FormatFloat(double value);   // "%f"
wxString FormatInteger(long value);   // "%d"

// The text with every number whose fixed form has more than 15 digits before its point ("%lf" of
// 1e308 writes 309) put in the shortest form that reads back as the same value ("1e+308").
// Numbers of ordinary size stay as written.
wxString ShortenLongNumbers(const wxString& text);
