// The text page in the real frame: the string's stored line breaks, which changes lay the texts
// out again and which only recompute their boxes, and the choice and radio boxes.
#include "page_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/radiobox.h>

#include "model/font_file.h"
#include "panels/cad_text_panel.h"
#include "text_strokes.h"

namespace {

class TextPageTest : public PageTest {
protected:
    CadTextPanel* Page() { return Frame->GetTextPage(); }
    CadText& T(int i) { return G().texts.Item(i); }

    // The font loader is installed before any text is added; text i sits at (i, i+10, i+20) with
    // height 1 and angle 0, and text 0 stores its line breaks as backslash-n pairs.
    void ThreeTexts() {
        InstallFontFileLoader();
        const float white[3] = {1, 1, 1};
        for (int i = 0; i < 3; ++i) {
            const double at[3] = {double(i), double(i + 10), double(i + 20)};
            G().AddText(i == 0 ? "a\\nb\\nc" : "other", at, 1, 0, 0, 0, 1, white, nullptr, "stdtext");
        }
        Doc().SelectedTexts = {0, 1, 2};
        SendMenu(ID_SHOW_PROPERTIES);
    }
    // A forgotten font shows whether a text was laid out again.
    void ForgetLayouts() {
        // Dropping every text's font lets LaidOut tell afterwards which Apply laid the texts out
        // again.
        for (int i = 0; i < 3; ++i) T(i).font.reset();
    }
    bool LaidOut(int i) { return T(i).font != nullptr; }
};

TEST_F(TextPageTest, StoredLineBreaksShowAsLinesAndUnchangedApplyWritesNothing) {
    ThreeTexts();
    // The text box shows each stored backslash-n as a real line break, and box 5 holds the font
    // name.
    EXPECT_EQ(Page()->GetTextBox()->GetValue(), "a\nb\nc");
    EXPECT_EQ(Page()->GetBox(5)->GetValue(), "stdtext");
    ForgetLayouts();
    // With nothing edited, Apply does not copy text 0's string to the others, lays nothing out and
    // adds no level.
    Apply(Page());
    EXPECT_EQ(T(1).text, "other");
    EXPECT_FALSE(LaidOut(0));
    EXPECT_EQ(UndoIndex(), 0);

    // Typed breaks are stored back as backslash-n in all three texts, and each text is laid out
    // again under one undo level.
    Page()->GetTextBox()->SetValue("x\ny\nz");
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).text, "x\\ny\\nz");
        EXPECT_TRUE(LaidOut(i));
    }
    EXPECT_EQ(UndoIndex(), 1);
}

TEST_F(TextPageTest, PointOrAngleAloneOnlyRecomputesTheBoxes) {
    ThreeTexts();
    ForgetLayouts();
    // Box 0 is X and box 3 the angle; this fixture sets no origin offset, so 7 is stored as 7.
    Page()->GetBox(0)->SetValue("7");
    Page()->GetBox(3)->SetValue("30");
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).insertion->x, 7);
        EXPECT_EQ(T(i).insertion->y, i + 10);
        EXPECT_EQ(T(i).insertion->z, i + 20);
        EXPECT_EQ(T(i).GetAngle(), 30);
        // A new point or angle only recomputes the boxes without a new layout, so the fonts stay
        // unset.
        EXPECT_FALSE(LaidOut(i));
    }
}

TEST_F(TextPageTest, HeightAlignmentAndPlaneLayOut) {
    ThreeTexts();
    ForgetLayouts();
    // Boxes are compared as text, so "1" against the filled "1.000000" counts as a change and lays
    // the texts out although the height is the same.
    Page()->GetBox(4)->SetValue("1");
    Apply(Page());
    EXPECT_TRUE(LaidOut(2)) << "\"1\" over \"1.000000\" counts as a change";

    // Selection 8 of the alignment choice is stored as alignment 9, and plane selection 2 as plane
    // 2 with flip 0.
    Page()->GetAlignChoice()->SetSelection(8);
    Page()->GetPlaneBox()->SetSelection(2);
    Apply(Page());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).GetAlignment(), 9);
        EXPECT_EQ(T(i).GetPlane(), 2);
        EXPECT_EQ(T(i).GetFlip(), 0);
    }
}

TEST_F(TextPageTest, OutOfRangeStoredValuesShowAsTheirDefaults) {
    ThreeTexts();
    // Alignment 12, plane 7 and flip 3 are outside what the controls offer, and the page shows
    // selections 0, 2 and 1 for them.
    T(0).SetAlignment(12);
    T(0).SetPlane(7);
    T(0).SetFlip(3);
    SendMenu(ID_SHOW_PROPERTIES);
    EXPECT_EQ(Page()->GetAlignChoice()->GetSelection(), 0);
    EXPECT_EQ(Page()->GetPlaneBox()->GetSelection(), 2);
    EXPECT_EQ(Page()->GetFlipBox()->GetSelection(), 1);
    Apply(Page());
    // Apply compares against the shown defaults, finds no change and keeps the stored 12.
    EXPECT_EQ(T(0).GetAlignment(), 12) << "shown values are no change";
    EXPECT_EQ(UndoIndex(), 0);
}

// A height, point or string with which a text would run past the range of numbers refuses the
// whole Apply with "Data reject"; a large height within range is applied.
TEST_F(TextPageTest, TextPastTheRangeOfNumbersIsRefusedWhole) {
    ThreeTexts();
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> boxes;  // box, typed
        int stringLength;                                // 0: the string as it is
    };
    // Case 2 puts the point at 9.444e299 with height 5.556e298; case 3 gives 5000 characters at a
    // height that is taken with the string as it is.
    const Case cases[] = {
        {"height 5.556e299", {{4, "5.556e299"}}, 0},
        {"point near the largest number", {{0, "9.444e299"}, {4, "5.556e298"}}, 0},
        {"long string at a height that fits shorter ones", {{4, "5.556e296"}}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMenu(ID_SHOW_PROPERTIES);
        const int rejects = HistoryLinesWith("Data reject");
        if (c.stringLength > 0) Page()->GetTextBox()->SetValue(wxString('W', c.stringLength));
        for (const auto& [box, typed] : c.boxes) Page()->GetBox(box)->SetValue(typed);
        // An angle of 45 is typed in every case, so the test also sees that a refused Apply writes
        // no field at all, not just the one out of range.
        Page()->GetBox(3)->SetValue("45");
        Apply(Page());
        EXPECT_EQ(HistoryLinesWith("Data reject"), rejects + 1);
        EXPECT_EQ(UndoIndex(), 0);
        for (const auto& [box, typed] : c.boxes)
            EXPECT_EQ(Page()->GetBox(box)->GetValue(), typed) << "the boxes keep what was typed";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(T(i).GetHeight(), 1);
            EXPECT_EQ(T(i).GetAngle(), 0);
            EXPECT_EQ(T(i).insertion->x, i);
            // The refused Apply also leaves every text's width finite.
            EXPECT_TRUE(std::isfinite(T(i).width));
        }
    }

    SendMenu(ID_SHOW_PROPERTIES);
    // A height of 5.556e291 fits: it is stored in all three texts under one level, and every
    // stroke end and box corner stays finite.
    Page()->GetBox(4)->SetValue("5.556e291");
    Apply(Page());
    EXPECT_EQ(UndoIndex(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T(i).GetHeight(), 5.556e291);
        const auto ends = StrokeEndsOf(T(i));
        EXPECT_FALSE(ends.empty());
        for (const auto& p : ends) ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
        for (const TextCorner& c : T(i).Corners()) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    }
}

}  // namespace
