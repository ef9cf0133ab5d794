// How the text exchange formats (DXF, OBJ, ZKV 4.0) write a real, and what a reader gets back
// from it: the one format, so that a writer and the check of what its file reads back cannot
// drift apart.
#pragma once

#include <string>
#include <string_view>

// What a value that rounds to zero is written as: "-0.000000" keeps the sign ("%lf" does), and
// OBJ drops it.
enum class ZeroSign { kKept, kDropped };

// Appends v in fixed notation with six decimals, in no locale: "%lf" in the C locale. Past 2^53
// every double is a whole number and is written exactly.
void AppendSixDecimals(double v, std::string& out, ZeroSign zero = ZeroSign::kKept);

// The number a reader gets back from what AppendSixDecimals wrote.
double ReadSixDecimals(std::string_view text);

// v as it reads back once AppendSixDecimals has written it.
double SixDecimals(double v, ZeroSign zero = ZeroSign::kKept);
