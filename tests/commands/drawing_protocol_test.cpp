// What every drawing command shares: its echo and first prompt, the answers to a wrong word and a
// lone number at the first point, and which inputs end it; ended with nothing drawn, it leaves no
// undo level.
#include "command_fixture.h"

namespace {

// Ends means the input ends the command at its first point. Secondary means the input is answered
// as an unknown option, and the command keeps waiting at step 1.
enum class End { Ends, Secondary };

// One drawing word, the prompt it shows first, and how each of the three ending inputs (Cancel,
// Enter, right button) is treated at that prompt.
struct ProtocolRow {
    const char* word;
    const char* prompt;
    End cancel, enter, right;
};

// Each pair of aliases shares a prompt and the same endings. Only poly and rect treat Enter as an
// option word rather than as an end.
const ProtocolRow Rows[] = {
    {"tri", "pickpoint 1:", End::Ends, End::Ends, End::Ends},
    {"triangle", "pickpoint 1:", End::Ends, End::Ends, End::Ends},
    {"circle", "Specify center point for circle or [3P/2P]:", End::Ends, End::Ends, End::Ends},
    {"c", "Specify center point for circle or [3P/2P]:", End::Ends, End::Ends, End::Ends},
    {"arc", "Specify start point of arc or [Center]:", End::Ends, End::Ends, End::Ends},
    {"poly", "Specify center:", End::Ends, End::Secondary, End::Ends},
    {"polygon", "Specify center:", End::Ends, End::Secondary, End::Ends},
    {"rect", "Specify first corner:", End::Ends, End::Secondary, End::Ends},
    {"rectangle", "Specify first corner:", End::Ends, End::Secondary, End::Ends},
};

}  // namespace

// Every row is started once for each of the three ending inputs. Each run is checked for its echo,
// its prompt, its undo level and its step before it is ended.
TEST_F(CommandTest, EachDrawingWordStartsAndEndsByTheProtocol) {
    for (const ProtocolRow& row : Rows) {
        const struct {
            const char* input;
            End end;
        } ends[] = {{"**Cancel**", row.cancel}, {"", row.enter}, {"MouseRButton", row.right}};
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(row.word) + " ended by '" + e.input + "'");
            // The undo index is reset first so that GetUndoCount counts only this run. Starting a
            // command adds one level, and ending it with nothing drawn takes that level away
            // again.
            Engine->ResetUndoIndex();
            // The log is cleared so that History holds only this command's own echo.
            Events.Log.clear();
            Engine->Execute(row.word);
            ASSERT_TRUE(Engine->IsRunning());
            EXPECT_EQ(Events.History(), (std::vector<wxString>{row.word}));
            EXPECT_EQ(Events.Prompt(), row.prompt);
            EXPECT_EQ(Document.InputMode, 4);
            EXPECT_EQ(Engine->GetUndoCount(), 1);

            Events.Log.clear();
            // Neither a wrong word nor a lone number moves past the first point, so the step stays
            // 1 afterwards.
            Type("zz");
            Type("5");
            EXPECT_EQ(Events.History(),
                      (std::vector<wxString>{"zz", "**Secondary Command not found**", "5", "Data reject"}));
            EXPECT_EQ(Engine->GetStep(), 1);

            Events.Log.clear();
            Engine->Execute(e.input);
            // The Secondary case leaves the command running, so it is cancelled here to return to
            // Command: before the next iteration.
            if (e.end == End::Secondary) {
                EXPECT_EQ(Events.History(), (std::vector<wxString>{"", "**Secondary Command not found**"}));
                EXPECT_TRUE(Engine->IsRunning());
                EXPECT_EQ(Engine->GetStep(), 1);
                Engine->Execute("**Cancel**");
            } else {
                // Even when the ending input is Enter or the right button, the echo is
                // "**Cancel**".
                EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
                EXPECT_EQ(Engine->GetUndoCount(), 0);
            }
            EXPECT_FALSE(Engine->IsRunning());
            EXPECT_EQ(Events.Prompt(), "Command:");
            EXPECT_EQ(Document.InputMode, 5);
        }
    }
    // Across all rows and all endings, nothing was ever added to the drawing.
    EXPECT_EQ(Drawing.lines.GetCount() + Drawing.arcs.GetCount() + Drawing.triangles.GetCount(), 0);
}

// After the first point of each command, a pick is ignored and a transparent zoom runs without
// disturbing the step the command had reached.
TEST_F(CommandTest, ViewCommandsRunInsideADrawingCommandAndPicksAreIgnored) {
    for (const char* word : {"tri", "circle", "arc", "poly", "rect"}) {
        SCOPED_TRACE(word);
        Engine->Execute(word);
        Type("0,0");
        const int step = Engine->GetStep();
        Events.Log.clear();
        // An empty SelData arriving while a point is awaited writes nothing to the log.
        Engine->SetSelData(SelData{}, "setSelData");
        EXPECT_TRUE(Events.Log.empty());
        // While the transparent zoom runs the cancel words are its own.
        Engine->Execute("'z");
        EXPECT_EQ(Engine->GetTransparentMode(), 1);
        // This cancel belongs to the zoom: it ends only the zoom and leaves the drawing command at
        // its recorded step.
        Engine->Execute("**Cancel**");
        EXPECT_EQ(Engine->GetTransparentMode(), 0);
        EXPECT_TRUE(Engine->IsRunning());
        EXPECT_EQ(Engine->GetStep(), step);
        // Only this second cancel ends the drawing command itself.
        Engine->Execute("Cancel");
        EXPECT_FALSE(Engine->IsRunning());
    }
}

TEST_F(CommandTest, APointThatOverflowsIsRejectedAndTheStepKept) {
    for (const char* word : {"tri", "circle", "arc", "poly", "rect"}) {
        SCOPED_TRACE(word);
        // A first point this far out is still accepted, and the command reaches step 2.
        TypeAll({word, "5.556e299,0"});
        ASSERT_EQ(Engine->GetStep(), 2);
        Events.Log.clear();
        // The "@" point is taken relative to the first one. Here it is refused, and the command
        // stays at step 2.
        Type("@5.556e299,0");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"@5.556e299,0", "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), 2);
        EXPECT_TRUE(Engine->IsRunning());
        Engine->Execute("**Cancel**");
    }
    EXPECT_EQ(Drawing.lines.GetCount() + Drawing.arcs.GetCount() + Drawing.triangles.GetCount(), 0);
}
