// The text command with its dialog answered in place: insertion point, the height typed,
// remembered or measured, the plane it is written in, a cancelled dialog and a text too large
// for the range of numbers.
#include <cmath>
#include <string>

#include "../engine/engine_fixture.h"
#include "model/font_file.h"
#include "text_strokes.h"

namespace {

class TextCommandTest : public EngineTest {
protected:
    TextCommandTest() {
        // The shipped font, as the application installs it at start.
        InstallFontFileLoader();
        Engine->AskText = [this](wxString& text) {
            ++Asked;
            if (Answer == 1) text = Typed;
            return Answer;
        };
    }

    const CadText& LastText() const { return Drawing.texts.Item(Drawing.texts.GetCount() - 1); }

    int Asked = 0;
    int Answer = 1;
    wxString Typed = "Hello";
};

}  // namespace

TEST_F(TextCommandTest, HeightTypedRememberedOrMeasured) {
    struct Case {
        const char* name;
        std::vector<const char*> inputs;
        double height;
        const char* nextPrompt;  // the height prompt of the next run
    };
    const Case cases[] = {
        {"remembered", {"1,2,0", ""}, 1, "Height<1.000000>:"},
        {"typed", {"1,2,0", "2.5"}, 2.5, "Height<2.500000>:"},
        {"zero becomes one", {"1,2,0", "0"}, 1, "Height<1.000000>:"},
        {"negative kept", {"1,2,0", "-2"}, -2, "Height<-2.000000>:"},
        {"two points", {"1,2,0", "0,0,0", "0,3,0"}, 3, "Height<3.000000>:"},
        {"relative second point", {"1,2,0", "5,5,0", "@0,0,4"}, 4, "Height<4.000000>:"},
        {"number after a point", {"1,2,0", "5,5,0", "7"}, 7, "Height<7.000000>:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine->TextHeight = 1;
        const int count = Drawing.texts.GetCount();
        Engine->Execute("text");
        for (const char* input : c.inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning());
        ASSERT_EQ(Drawing.texts.GetCount(), count + 1);
        const CadText& t = LastText();
        EXPECT_EQ(t.text, "Hello");
        EXPECT_DOUBLE_EQ(t.insertion->x, 1);
        EXPECT_DOUBLE_EQ(t.insertion->y, 2);
        EXPECT_DOUBLE_EQ(t.insertion->z, 0);
        EXPECT_DOUBLE_EQ(t.height, c.height);
        EXPECT_EQ(t.alignment, 1);
        EXPECT_EQ(t.flip, 0);
        EXPECT_EQ(t.angle, 0);
        EXPECT_EQ(t.plane, 2);
        EXPECT_EQ(t.style, "stdtext");
        EXPECT_FALSE(StrokesOf(t).empty());
        EXPECT_EQ(Engine->TextHeight, c.height);
        Events.Log.clear();
        TypeAll({"text", "0,0,0"});
        EXPECT_EQ(Events.Prompt(), c.nextPrompt);
        Engine->Execute("Cancel");
    }
}

TEST_F(TextCommandTest, TypedHeightTakesTheActivePlaneMeasuredTheHovered) {
    Active = &Views[0];
    Active->WorkingPlane = 2;
    Hover = &Views[2];
    Hover->WorkingPlane = 1;
    TypeAll({"text", "0,0,0", "2"});
    ASSERT_EQ(Drawing.texts.GetCount(), 1);
    EXPECT_EQ(LastText().plane, 2);
    TypeAll({"text", "0,0,0", ""});
    EXPECT_EQ(LastText().plane, 2);
    TypeAll({"text", "0,0,0", "0,0,0", "1,0,0"});
    ASSERT_EQ(Drawing.texts.GetCount(), 3);
    EXPECT_EQ(LastText().plane, 1);
    // No working plane reads as X-Y.
    Active->WorkingPlane = 255;
    TypeAll({"text", "0,0,0", "2"});
    EXPECT_EQ(LastText().plane, 2);
}

TEST_F(TextCommandTest, CancelledDialogAddsNothingAndSaysNothing) {
    Answer = 0;
    const int depth = Engine->GetUndoIndex();
    TypeAll({"text", "1,2,0"});
    Events.Log.clear();
    Type("");
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
    EXPECT_TRUE(Events.History().empty());
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
}

TEST_F(TextCommandTest, EndsAndCancelsAtEachStep) {
    // Enter at the point and at the second height point ends without a word; no dialog.
    for (const std::vector<const char*>& inputs :
         {std::vector<const char*>{"text", ""}, std::vector<const char*>{"text", "0,0,0", "1,1,0", ""}}) {
        Events.Log.clear();
        const int depth = Engine->GetUndoIndex();
        for (const char* input : inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_NE(Events.LastHistory(), "**Cancel**");
        EXPECT_EQ(Engine->GetUndoIndex(), depth) << "nothing changed, so no level stays";
    }
    // The right button cancels at the height steps too, giving the level back.
    for (const std::vector<const char*>& inputs :
         {std::vector<const char*>{"text", "0,0,0", "MouseRButton"},
          std::vector<const char*>{"text", "0,0,0", "1,1,0", "MouseRButton"}}) {
        const int depth = Engine->GetUndoIndex();
        for (const char* input : inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Events.LastHistory(), "**Cancel**");
        EXPECT_EQ(Engine->GetUndoIndex(), depth);
    }
    EXPECT_EQ(Asked, 0);
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
}

TEST_F(TextCommandTest, WrongInputsKeepTheStep) {
    TypeAll({"text", "0,0,0"});
    Events.Log.clear();
    Type("zz");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"zz", "**Secondary Command not found**"}));
    Engine->SetCmdData(CmdData{1, 0, 0, 7}, "setCmdData");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Engine->SetSelData(SelData{}, "setSelData");
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Asked, 0);
}

TEST_F(TextCommandTest, TextBeyondTheRangeOfNumbersIsNotAdded) {
    Typed = "WW";
    TypeAll({"text", "0,0,0", "5.556e299"});
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
    EXPECT_FALSE(Engine->IsRunning());
    // Two lines at a height whose line spacing overflows.
    Typed = "a\\nb";
    TypeAll({"text", "0,0,0", "5.556e299"});
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
    // A measured height whose square overflows is refused before the dialog.
    TypeAll({"text", "0,0,0", "0,0,0", "1e200,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->GetStep(), 3);
    EXPECT_EQ(Asked, 2);
}

// A text refused by its own check leaves no level that undoes nothing; one added keeps its level.
TEST_F(TextCommandTest, OnlyAnAddedTextLeavesAnUndoLevel) {
    Typed = wxString('W', 40);
    TypeAll({"text", "0,0", "1e299"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    EXPECT_EQ(Engine->GetUndoIndex(), 0);
    Typed = "Hello";
    TypeAll({"text", "0,0", "1"});
    ASSERT_EQ(Drawing.texts.GetCount(), 1);
    EXPECT_EQ(Engine->GetUndoCount(), 1);
    Type("u");
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
}

// Width and box may stay in range while a stroke does not: a descender reaches below the line,
// so "g" at 8.333e299 has strokes past the largest number. A large height within range is taken.
TEST_F(TextCommandTest, TextWhoseStrokesLeaveTheRangeIsNotAdded) {
    struct Case {
        const char* typed;
        const char* height;
        bool added;
    };
    const Case cases[] = {
        {"g", "8.333e299", false},
        {"Hello", "5.556e299", false},
        {"Hello", "5.556e291", true},
        {"Hello\\nworld", "-5.556e291", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + c.height);
        Typed = c.typed;
        const int count = Drawing.texts.GetCount();
        Events.Log.clear();
        TypeAll({"text", "0,0,0", c.height});
        EXPECT_FALSE(Engine->IsRunning());
        if (!c.added) {
            EXPECT_EQ(Events.LastHistory(), "Data reject");
            EXPECT_EQ(Drawing.texts.GetCount(), count);
            continue;
        }
        ASSERT_EQ(Drawing.texts.GetCount(), count + 1);
        const CadText& t = LastText();
        const auto ends = StrokeEndsOf(t);
        EXPECT_FALSE(ends.empty());
        for (const auto& p : ends) ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        for (const TextCorner& p : t.Corners()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}
