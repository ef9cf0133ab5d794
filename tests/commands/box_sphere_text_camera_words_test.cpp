// The box, sphere, text and camera commands as the user starts and leaves them: the first
// prompt, the answers at the first step, and what the cancel word, Enter and the right button
// do there to the command; ended there, nothing changed, so no undo level stays.
#include "../engine/engine_fixture.h"

namespace {

enum class Outcome {
    Cancelled,     // "**Cancel**", idle
    Secondary,     // echoed, "**Secondary Command not found**", still at step 1
    EndsSilently,  // idle without a word
    Ignored,       // nothing written, still at step 1
};

struct WordCase {
    const char* word;
    const char* prompt;
    bool wordsIgnored;  // unknown words at step 1 pass unanswered
    Outcome cancel, enter, right;
};

const WordCase Cases[] = {
    {"box", "Box Position:", false, Outcome::Cancelled, Outcome::Secondary, Outcome::Cancelled},
    {"sph", "Specify center [Detail<3>]:", false, Outcome::Cancelled, Outcome::Secondary,
     Outcome::Cancelled},
    {"sphere", "Specify center [Detail<3>]:", false, Outcome::Cancelled, Outcome::Secondary,
     Outcome::Cancelled},
    {"text", "Specify point:", false, Outcome::Cancelled, Outcome::EndsSilently, Outcome::Cancelled},
    {"cam", "Set position:", true, Outcome::Cancelled, Outcome::Ignored, Outcome::Ignored},
};

class WordsTest : public EngineTest {
protected:
    void Start(const WordCase& c) {
        Events.Log.clear();
        Engine->Execute(c.word);
    }

    void ExpectOutcome(const WordCase& c, const wxString& input, Outcome expected) {
        SCOPED_TRACE(std::string(c.word) + " with \"" + std::string(input.utf8_str()) + "\"");
        const int levels = Engine->GetUndoIndex();
        Start(c);
        ASSERT_EQ(Engine->GetUndoIndex(), levels + 1);
        Events.Log.clear();
        Engine->Execute(input);
        const std::vector<wxString> cancelled{"**Cancel**"};
        switch (expected) {
            case Outcome::Cancelled:
                EXPECT_EQ(Events.History(), cancelled);
                EXPECT_FALSE(Engine->IsRunning());
                EXPECT_EQ(Events.Prompt(), "Command:");
                EXPECT_EQ(Engine->GetUndoIndex(), levels);
                break;
            case Outcome::Secondary:
                EXPECT_EQ(Events.History(), (std::vector<wxString>{input, "**Secondary Command not found**"}));
                EXPECT_TRUE(Engine->IsRunning());
                EXPECT_EQ(Engine->GetStep(), 1);
                break;
            case Outcome::EndsSilently:
                EXPECT_TRUE(Events.History().empty());
                EXPECT_FALSE(Engine->IsRunning());
                EXPECT_EQ(Engine->GetUndoIndex(), levels);
                break;
            case Outcome::Ignored:
                EXPECT_TRUE(Events.History().empty());
                EXPECT_TRUE(Engine->IsRunning());
                EXPECT_EQ(Engine->GetStep(), 1);
                break;
        }
        if (Engine->IsRunning()) Engine->Execute("Cancel");
        EXPECT_FALSE(Engine->IsRunning());
    }
};

}  // namespace

TEST_F(WordsTest, FirstStepAnswersAndEnds) {
    for (const WordCase& c : Cases) {
        SCOPED_TRACE(c.word);
        ASSERT_TRUE(Engine->IsCommandBuilt(Engine->CommandCode(c.word)));
        Start(c);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{c.word}));
        EXPECT_EQ(Events.Prompt(), c.prompt);
        EXPECT_EQ(Document.InputMode, 4);
        EXPECT_EQ(Engine->GetStep(), 1);

        Events.Log.clear();
        Type("zz");
        if (c.wordsIgnored) EXPECT_TRUE(Events.History().empty());
        else EXPECT_EQ(Events.History(), (std::vector<wxString>{"zz", "**Secondary Command not found**"}));
        Events.Log.clear();
        Type("5");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"5", "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), 1);
        Engine->Execute("Cancel");

        ExpectOutcome(c, "**Cancel**", c.cancel);
        ExpectOutcome(c, "", c.enter);
        ExpectOutcome(c, "MouseRButton", c.right);
    }
    // Nothing was made by any of it.
    EXPECT_EQ(Store.GetCount(), 0);
    EXPECT_EQ(Drawing.texts.GetCount(), 0);
}
