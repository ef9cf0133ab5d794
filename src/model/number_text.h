// Numbers as the boxes and the command line show and read them: always without the locale.
#pragma once

#include <cstdint>
#include <vector>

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

// A prompt's format (translated, its conversions "%lf", "%0.2lf", "%.4lf" and the like each
// taking one of the values in turn) with the values put in: each as its conversion writes it in
// the current locale, or, where that writes more than 15 digits before the point ("%lf" of 1e308
// writes 309), in the shortest form that reads back as the same value ("1e+308"). The rest of the
// format, other conversions among it, is kept as written.
wxString FormatNumbers(const wxString& format, const std::vector<double>& values);
