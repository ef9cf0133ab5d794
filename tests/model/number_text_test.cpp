// Numbers written for the prompts: fixed forms too long to read become the shortest text that
// reads back as the same value; ordinary ones stay as written.
#include <gtest/gtest.h>

#include "model/number_text.h"

TEST(NumberText, LongFixedNumbersGetTheirShortestForm) {
    struct Case {
        wxString text;
        wxString shown;
    };
    const wxString huge = wxString::Format("%lf", 1e308);
    const Case cases[] = {
        {"Select Lines[Radius<2.500000>]:", "Select Lines[Radius<2.500000>]:"},
        {"Box (Length):<10.000000>", "Box (Length):<10.000000>"},
        {"<-999999999999999.000000>", "<-999999999999999.000000>"},
        {"<1000000000000000.000000>", "<1e+15>"},
        {"<1000000000000000.500000>", "<1000000000000000.5>"},
        {"Enter Radius <" + huge + ">:", "Enter Radius <1e+308>:"},
        {wxString::Format("<Current offset %lf,%lf,%lf> pickpoint:", -1.5e200, 0.25, 1e308),
         "<Current offset -1.5e+200,0.250000,1e+308> pickpoint:"},
        {wxString::Format("Array Angle<%0.2lf>:", 1e20), "Array Angle<1e+20>:"},
        {wxString::Format("U<%.4lf>:", static_cast<double>(3.4028234663852886e38f)), "U<3.4028234663852886e+38>:"},
        {"12345678901234567890abc", "1.2345678901234567e+19abc"},
        {"Text<1.00000000000000000000>:", "Text<1.00000000000000000000>:"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenLongNumbers(c.text), c.shown) << c.text;
    // Each short form reads back as the value the long one wrote.
    for (double value : {1e308, -1.5e200, 1e15 + 0.5, 123456789012345678.0, 4.35e17}) {
        const wxString shown = ShortenLongNumbers(wxString::Format("%lf", value));
        double back = 0;
        ASSERT_TRUE(ParseNumber(shown, back)) << shown;
        EXPECT_EQ(back, value) << shown;
        EXPECT_LE(shown.length(), 24u) << shown;
    }
}
