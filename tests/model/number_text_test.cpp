// Numbers written for the prompts: a remembered value whose fixed form is too long to read becomes
// the shortest text that reads back as the same value; ordinary ones and the rest of the prompt stay
// as written.
#include <cfloat>

#include <gtest/gtest.h>

#include "model/number_text.h"

TEST(NumberText, LongRememberedValuesGetTheirShortestForm) {
    struct Case {
        wxString format;
        std::vector<double> values;
        wxString shown;
    };
    const Case cases[] = {
        {"Select Lines[Radius<%lf>]:", {2.5}, "Select Lines[Radius<2.500000>]:"},
        {"Box (Length):<%lf>", {10}, "Box (Length):<10.000000>"},
        {"<%lf>", {-999999999999999.0}, "<-999999999999999.000000>"},
        {"<%lf>", {1e15}, "<1e+15>"},
        {"<%lf>", {1e15 + 0.5}, "<1000000000000000.5>"},
        {"Enter Radius <%lf>:", {1e308}, "Enter Radius <1e+308>:"},
        {"<Current offset %lf,%lf,%lf> pickpoint:", {-1.5e200, 0.25, 1e308},
         "<Current offset -1.5e+200,0.250000,1e+308> pickpoint:"},
        // A long value beside short ones in a list takes none of them with it.
        {"<%.0lf,%.0lf,%.0lf>", {1e20, 5, 0}, "<1e+20,5,0>"},
        {"Array Segments [Angle<%0.2lf>]:<%0.2lf>", {1e20, 8}, "Array Segments [Angle<1e+20>]:<8.00>"},
        {"U<%.4lf>:", {static_cast<double>(FLT_MAX)}, "U<3.4028234663852886e+38>:"},
        // The prompt's own digits are not values.
        {"12345678901234567890<%lf>", {1}, "12345678901234567890<1.000000>"},
        {"Text<1.00000000000000000000>:", {}, "Text<1.00000000000000000000>:"},
        {"100%% <%lf>", {0.5}, "100% <0.500000>"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumbers(c.format, c.values), c.shown) << c.format;
    // Each short form reads back as the value the long one wrote.
    for (double value : {1e308, -1.5e200, 1e15 + 0.5, 123456789012345678.0, 4.35e17}) {
        const wxString shown = FormatNumbers("%lf", {value});
        double back = 0;
        ASSERT_TRUE(ParseNumber(shown, back)) << shown;
        EXPECT_EQ(back, value) << shown;
        EXPECT_LE(shown.length(), 24u) << shown;
    }
}
