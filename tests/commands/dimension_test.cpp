// The angle and length dimensions: the texts their formats write, rounding that carries into the
// next field, the height and the cancel that gives the level back.
#include "command_fixture.h"
#include "model/font_file.h"

// Holds the helpers the dimension tests share: an arc to dimension, and the newest text the
// dimension wrote.
class DimensionTest : public CommandTest {
protected:
    // Makes an arc of radius 1 about the origin in plane 2, with both angles in radians.
    void AddArcAt(double startAngle, double endAngle) {
        const double centre[3] = {0, 0, 0};
        const double start[3] = {std::cos(startAngle), std::sin(startAngle), 0};
        const double end[3] = {std::cos(endAngle), std::sin(endAngle), 0};
        const float colour[3] = {1, 1, 1};
        Drawing.AddArc(centre, start, end, 2, colour, nullptr);
    }
    wxString LastText() const {
        const int n = Drawing.texts.GetCount();
        // Gives an empty string when no dimension text was written.
        return n ? Drawing.texts.Item(n - 1).text : wxString();
    }
};

TEST_F(DimensionTest, AngleTexts) {
    struct Case {
        double start, end;
        std::vector<const char*> options;
        const char* text;
    };
    const double deg = M_PI / 180;
    // In degrees, minutes and seconds, 29.999999 degrees rounds its seconds to 60, which carries
    // into 30d0'0.00". The arc from 3π/2 to π/2 passes through 0 and measures 180 degrees.
    const Case cases[] = {
        {0, M_PI / 2, {}, "90.000000d"},
        {0, M_PI / 2, {"r"}, "1.570796r"},
        {0, 45.5 * deg, {"d", "f"}, "45d30'0.00\""},
        {0, 29.999999 * deg, {}, "30d0'0.00\""},
        {3 * M_PI / 2, M_PI / 2, {"f"}, "180.000000d"},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        AddArcAt(c.start, c.end);
        Document.SelectedArcs = {0};
        TypeAll({"dang", "5,5"});
        for (const char* o : c.options) Type(o);
        Type("");
        EXPECT_EQ(LastText(), c.text);
        EXPECT_FALSE(Engine->IsRunning());
    }
    Events.Log.clear();
    Drawing.Clear();
    AddArcAt(0, 1);
    Document.SelectedArcs = {0};
    TypeAll({"dang", "5,5", "r"});
    // The prompt marks the current choice with angle brackets and shows the format as a pattern of
    // its output.
    EXPECT_EQ(Events.Prompt(), "[<Radians>/Degree/Format<0.0>]Height<1.000000>:");
    Type("f");
    EXPECT_EQ(Events.Prompt(), "[<Radians>/Degree/Format<0d0'0\">]Height<1.000000>:");
}

TEST_F(DimensionTest, AHugeRememberedHeightIsShownShort) {
    AddLine(0, 0, 0, 3, 4, 0);
    AddArcAt(0, 1);
    Engine->TextHeight = 1e300;
    Document.SelectedArcs = {0};
    TypeAll({"dang", "5,5"});
    // A remembered height of 1e300 is shown in exponent form, not as its full fixed digits.
    EXPECT_EQ(Events.Prompt(), "[Radians/<Degree>/Format<0.0>]Height<1e+300>:");
    Esc();
    Document.SelectedLines = {0};
    TypeAll({"dlen", "5,5", "d", "3"});
    EXPECT_EQ(Events.Prompt(), "Height<1e+300> [Format<0.0>/Decimals<3>]:");
    Type("f");
    EXPECT_EQ(Events.Prompt(), "Height<1e+300> [Format<0'0.00\">/Decimals<3>]:");
    // The prompt reads the remembered height each time it is written, so a change made mid-command
    // shows at once.
    Engine->TextHeight = 2.5;
    Type("d");
    Type("-1");
    EXPECT_EQ(Events.Prompt(), "Height<2.500000> [Format<0'0.00\">/Decimals<-1>]:");
    Esc();
}

TEST_F(DimensionTest, LengthTexts) {
    struct Case {
        double length;
        std::vector<const char*> options;
        const char* text;
    };
    // The line runs along a 3-4-5 direction, so its length is the case's number. The format and
    // decimals chosen in one case are kept for the next, so once "f" is chosen, the last two cases
    // are written in feet and inches: 3.5 gives 3'6.00".
    const Case cases[] = {
        {5, {}, "5.00"}, {5, {"d", "0"}, "5"}, {5, {"d", "-2"}, "5"}, {5, {"d", "2", "f"}, "5'0.00\""},
        {2.999999, {}, "3'0.00\""}, {3.5, {}, "3'6.00\""},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        AddLine(0, 0, 0, 0.6 * c.length, 0.8 * c.length, 0);
        Document.SelectedLines = {0};
        TypeAll({"dlen", "5,5"});
        for (const char* o : c.options) Type(o);
        Type("");
        EXPECT_EQ(LastText(), c.text) << c.length;
        EXPECT_TRUE(Document.SelectedLines.empty());
    }
    // Without a selected line the command asks for one. A pick that deselects leaves it waiting,
    // and the next pick is answered with "No line selected".
    TypeAll({"dlen"});
    EXPECT_EQ(Events.Prompt(), "Select Line:");
    Pick(1, 0, 0);
    EXPECT_TRUE(Engine->IsRunning());
    Pick(7, 0);
    EXPECT_EQ(Events.History().end()[-2], "No line selected");
    Engine->DimLengthFormat = 0;
    Document.SelectedLines = {0};
    // 100 decimals are rejected and the remembered 2 stays, while 99 is accepted in the
    // feet-and-inches test.
    TypeAll({"dlen", "5,5", "d", "100"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->DimLengthDecimals, 2);
}

// Feet and inches are rounded from the inches' exact value at every decimal count the command
// takes, and inches that round to 12 carry into the feet.
TEST_F(DimensionTest, FeetAndInchesRoundExactly) {
    struct Case {
        double length;
        const char* decimals;
        wxString text;
    };
    // 2.9999999999999996 feet is 35.999999999999995 inches. At 14 decimals that stays below 12,
    // but at 13 it rounds to 12, which carries into 3 feet. 2.99 feet rounds to 36 inches at 0
    // decimals, 1/3 foot is exactly 4 inches, and a decimal count of -3 writes no decimals.
    const Case cases[] = {
        {7.5, "99", "7'6." + wxString('0', 99) + "\""},
        {7.5, "17", "7'6." + wxString('0', 17) + "\""},
        {2.9999999999999996, "14", "2'11.99999999999999\""},
        {2.9999999999999996, "13", "3'0." + wxString('0', 13) + "\""},
        {2.99, "0", "3'0\""},
        {1.0 / 3, "30", "0'4." + wxString('0', 30) + "\""},
        {12.5, "-3", "12'6\""},
    };
    Engine->DimLengthFormat = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        Drawing.Clear();
        AddLine(0, 0, 0, c.length, 0, 0);
        Document.SelectedLines = {0};
        TypeAll({"dlen", "5,5", "d", c.decimals, ""});
        EXPECT_EQ(LastText(), c.text) << c.length;
    }
}

TEST_F(DimensionTest, HeightFromAPointOrANumber) {
    AddLine(0, 0, 0, 3, 4, 0);
    const int depth = Engine->GetUndoIndex();
    Document.SelectedLines = {0};
    // The height is the distance from (1, 1) to (1, 3.5), 2.5, and it is kept as the remembered
    // height.
    TypeAll({"dlen", "1,1", "1,3.5"});
    EXPECT_DOUBLE_EQ(Engine->TextHeight, 2.5);
    EXPECT_DOUBLE_EQ(Drawing.texts.Item(0).height, 2.5);
    Document.SelectedLines = {0};
    // A height of 0 sets the remembered height to 1.0, and the dimension is still written.
    TypeAll({"dlen", "1,1", "0"});
    EXPECT_DOUBLE_EQ(Engine->TextHeight, 1.0);
    EXPECT_EQ(Drawing.texts.GetCount(), 2);

    // A height whose text would overflow is refused and the remembered one stays.
    InstallFontFileLoader();
    Document.SelectedLines = {0};
    TypeAll({"dlen", "1,1", "1e308"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_TRUE(Engine->IsRunning());
    EXPECT_DOUBLE_EQ(Engine->TextHeight, 1.0);
    Esc();
    EXPECT_EQ(Drawing.texts.GetCount(), 2);

    Document.SelectedLines = {0};
    TypeAll({"dlen", "1,1"});
    Esc();
    EXPECT_EQ(Drawing.texts.GetCount(), 2);
    // Only the two finished dimensions keep their undo levels. The refused and cancelled runs give
    // theirs back.
    EXPECT_EQ(Engine->GetUndoIndex(), depth + 2);
}
