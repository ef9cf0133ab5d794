// The number text of the exchange formats: "%lf" in the C locale, and the value the writers'
// read-back check takes for it is what a reader gets back from that text.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "model/number_text.h"
#include "model/six_decimals.h"

namespace {

uint64_t Bits(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

TEST(SixDecimals, TheCheckReadsBackExactlyWhatTheWritersWrite) {
    const double twoTo53 = 9007199254740992.0;
    const double values[] = {
        // Halfway between two six-decimal texts, exactly (1/128, 3/128) or as near as a double is.
        0.0078125, -0.0078125, 0.0234375, 0.0000005, -0.0000005, 0.0000015, 1.0000005, 0.9999995,
        999999.9999995, 123.4999995,
        // Zeros, and values that round to one with or without their sign.
        0.0, -0.0, 1e-7, -1e-7, -4e-7, 5e-324, -5e-324, DBL_MIN, -DBL_MIN,
        // The neighbours of 2^53, where doubles stop having fractions, and halves below it.
        twoTo53, twoTo53 - 1, twoTo53 + 2, -twoTo53 - 2, twoTo53 / 2 + 0.5, twoTo53 / 2 - 0.5, 4503599627370495.5,
        // Huge: the edge of the model's range and the largest double.
        1e300, -1e300, std::nextafter(1e300, 0.0), 1e150, DBL_MAX, -DBL_MAX,
        // Ordinary.
        0.1, -2.5, 1234.5678901234};
    for (const double v : values) {
        for (const ZeroSign zero : {ZeroSign::kKept, ZeroSign::kDropped}) {
            char name[64];
            std::snprintf(name, sizeof name, "%a, sign %s", v, zero == ZeroSign::kKept ? "kept" : "dropped");
            SCOPED_TRACE(name);
            std::string text = "x";
            AppendSixDecimals(v, text, zero);
            ASSERT_EQ(text[0], 'x');  // appended, nothing before it touched
            text.erase(0, 1);
            // The bytes every writer has always written: "%lf" of the C locale, OBJ's zero unsigned.
            std::string printf = FormatReal(v).ToStdString();
            if (zero == ZeroSign::kDropped && printf == "-0.000000") printf = "0.000000";
            EXPECT_EQ(text, printf);
            // The check takes what a reader parses of those bytes, to the bit.
            double parsed = 0;
            ASSERT_TRUE(ParseNumber(wxString(text), parsed)) << text;
            EXPECT_EQ(Bits(SixDecimals(v, zero)), Bits(parsed)) << text;
            EXPECT_EQ(Bits(ReadSixDecimals(text)), Bits(parsed)) << text;
        }
    }
}
