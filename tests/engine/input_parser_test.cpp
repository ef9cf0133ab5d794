// The typed-input parser as a function of the text and the working plane, and the blank rule of
// the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/history_panel.h"
#include "engine/input_parser.h"

namespace {

using Outcome = ParsedInput::Outcome;

// Expected coordinates and kind of a parsed point; kind is 1 for "@" relative input and 0
// otherwise.
struct PointCase {
    const char* text;
    int plane;
    double x, y, z;
    int kind;
};

struct NumberCase {
    const char* text;
    double value;
};

}  // namespace

TEST(InputParser, PointsGoToThePlaneOfTheActiveView) {
    // Two values land on the plane of the view: planes 2 and 255 give x,y, plane 0 gives y,z, and
    // plane 1 gives x,z. Three values ignore the plane. Exact equality shows that polar input on
    // an axis yields exact zeros.
    const PointCase cases[] = {
        {"3,4", 2, 3, 4, 0, 0},        {"3,4", 255, 3, 4, 0, 0},     {"3,4", 0, 0, 3, 4, 0},
        {"3,4", 1, 3, 0, 4, 0},        {"@1,2,3", 2, 1, 2, 3, 1},    {"1,2,3", 0, 1, 2, 3, 0},
        {"@1,2", 0, 0, 1, 2, 1},       {"5<90", 2, 0, 5, 0, 0},      {"@2<180", 2, -2, 0, 0, 1},
        {"5<270", 1, 0, 0, -5, 0},     {"5<0", 0, 0, 5, 0, 0},       {"5'6\",1", 2, 5.5, 1, 0, 0},
        {"1e3,-2.5", 2, 1000, -2.5, 0, 0}, {"@-2'6\",0", 2, -2.5, 0, 0, 1},
    };
    for (const PointCase& c : cases) {
        const ParsedInput parsed = ParseTypedInput(c.text, c.plane);
        ASSERT_EQ(parsed.outcome, Outcome::Data) << c.text;
        EXPECT_EQ(parsed.data.x, c.x) << c.text << " plane " << c.plane;
        EXPECT_EQ(parsed.data.y, c.y) << c.text << " plane " << c.plane;
        EXPECT_EQ(parsed.data.z, c.z) << c.text << " plane " << c.plane;
        EXPECT_EQ(parsed.data.kind, c.kind) << c.text;
    }
}

TEST(InputParser, PolarAnglesOffTheAxes) {
    // "d" marks degrees: 5 * cos 45° = 3.5355339 on both axes.
    const ParsedInput deg = ParseTypedInput("5<45d", 2);
    ASSERT_EQ(deg.outcome, Outcome::Data);
    EXPECT_NEAR(deg.data.x, 3.5355339, 1e-6);
    EXPECT_NEAR(deg.data.y, 3.5355339, 1e-6);
    const ParsedInput rad = ParseTypedInput("5<1.5708r", 2);
    ASSERT_EQ(rad.outcome, Outcome::Data);
    EXPECT_NEAR(rad.data.x, 0, 1e-4);
    // 1.5708 is not exactly π/2, so the cosine leaves a small non-zero x.
    EXPECT_NE(rad.data.x, 0);  // radians get no exact rounding
    EXPECT_NEAR(rad.data.y, 5, 1e-8);
}

TEST(InputParser, SingleNumbersAnglesAndLengths) {
    // A single number gives kind 2 with its value in x. Unmarked trailing parts are dropped:
    // "45d30" gives 45 and "5'6" gives 5. A leading minus applies to the whole value, so
    // "-0d30'0\"" gives -0.5.
    const NumberCase cases[] = {
        {"45d30'0\"", 45.5}, {"-45d30'0\"", -45.5}, {"-0d30'0\"", -0.5}, {"45d30", 45},
        {"5'6\"", 5.5},      {"12'6\"", 12.5},      {"6\"", 0.5},        {"5'", 5},
        {"5'6", 5},          {"1e3", 1000},         {"-2.25", -2.25},    {"0d", 0},
        {"-2'6\"", -2.5},    {"-0'6\"", -0.5},     {"2'6\"", 2.5},
    };
    for (const NumberCase& c : cases) {
        const ParsedInput parsed = ParseTypedInput(c.text, 2);
        ASSERT_EQ(parsed.outcome, Outcome::Data) << c.text;
        EXPECT_EQ(parsed.data.kind, 2) << c.text;
        EXPECT_DOUBLE_EQ(parsed.data.x, c.value) << c.text;
        EXPECT_EQ(parsed.data.y, 0);
        EXPECT_EQ(parsed.data.z, 0);
    }
    // The sign of a zero magnitude is kept as -0.
    EXPECT_TRUE(std::signbit(ParseTypedInput("-0d30'0\"", 2).data.x));
    EXPECT_TRUE(std::signbit(ParseTypedInput("-0'0\"", 2).data.x));
    const ParsedInput pi = ParseTypedInput("3.14159r", 2);
    ASSERT_EQ(pi.outcome, Outcome::Data);
    // Radians are converted to degrees: 3.14159r gives about 180.
    EXPECT_NEAR(pi.data.x, 180, 1e-3);
}

TEST(InputParser, WordsAndErrors) {
    // Anything that is not a finite single number falls back to a word. This includes nan, inf,
    // 1e999, "1e308r", which overflows once turned into degrees, trailing text and an incomplete
    // polar form.
    const char* words[] = {"gedit", "dist", "nan", "inf", "infinity", "nan(1)", "-inf", "1e308r",
                           "1.79e308'1e308\"", "1e999", "", "line", "'z", "'rotateview", "5'6\"x",
                           "u", "5<", "a<b", "1<2<3", "45d30'x\""};
    for (const char* text : words) EXPECT_EQ(ParseTypedInput(text, 2).outcome, Outcome::Word) << text;
    // Comma lists with a bad or non-finite part are errors, and so are the three marker words,
    // which a typed line may not send.
    const char* errors[] = {"1,@2,3", "1,2,", "1,2,3,4", "1,inf", "a,b", ",", "1,nan,2",
                            "setCmdData", "setSelData", "BlankCommand"};
    for (const char* text : errors) EXPECT_EQ(ParseTypedInput(text, 2).outcome, Outcome::Error) << text;
}

TEST(InputParser, FeetAndInches) {
    struct Case {
        const char* text;
        bool accepted;
        double feet;
    };
    // Feet need their digits, and the marks must come in the order feet then inches with nothing
    // after the inch mark. An unmarked trailing number is dropped, as in "5'6" giving 5.
    const Case cases[] = {
        {"5'6\"", true, 5.5}, {"6\"", true, 0.5},   {"5'", true, 5},      {"5'6", true, 5},
        {"5'\"", false, 0},   {"5\"6'", false, 0},  {"5'6\"x", false, 0}, {"x'", false, 0},
        {"5", false, 0},      {"'6\"", false, 0},   {"6\"1", false, 0},
    };
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(ParseFeetInches(c.text, out), c.accepted) << c.text;
        // The output is read only when accepted, since rejected text leaves no checked value.
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(out, c.feet) << c.text;
        }
    }
}

TEST(CommandLine, BlanksActAsEnter) {
    struct Case {
        const char* line;
        std::vector<wxString> sent;
    };
    // Each blank sends the text before it as if Enter were pressed. A second blank in a row sends
    // an empty word and nothing after it, so "line  5 " loses "5". Text without a blank after it
    // is not sent.
    const Case cases[] = {
        {"a b c ", {"a", "b", "c"}},
        {"a  b", {"a", ""}},
        {"line  5 ", {"line", ""}},
        {" x", {""}},
        {"abc", {}},
        {"", {}},
        {"circle ", {"circle"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WordsBeforeBlanks(c.line), c.sent) << c.line;
}
