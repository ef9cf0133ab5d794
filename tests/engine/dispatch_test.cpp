// The command-word table and the dispatch of inputs: unknown words, Enter, snap keywords, ortho,
// the engine's own cancel, and words renamed by a catalogue.
#include <set>
#include <utility>

#include "engine_fixture.h"
#include "test_catalogue.h"

namespace {

// Every word of the table with its code.
const std::pair<const char*, int> WordCodes[] = {
    {"l", 1}, {"line", 1}, {"tri", 2}, {"triangle", 2}, {"**Cancel**", 3}, {"cancel", 3},
    {"MouseRButton", 4}, {"cam", 5}, {"snap", 6}, {"'snap", 6}, {"end", 6}, {"gri", 6}, {"nea", 6},
    {"cen", 6}, {"mid", 6}, {"move", 7}, {"rotate", 8}, {"rtv", 9}, {"rotateview", 9}, {"'rtv", 9},
    {"'rotateview", 9}, {"p", 10}, {"pan", 10}, {"'p", 10}, {"'pan", 10}, {"z", 11}, {"zoom", 11},
    {"'z", 11}, {"'zoom", 11}, {"scale", 12}, {"box", 13}, {"e", 14}, {"erase", 14}, {"sphere", 15},
    {"sph", 15}, {"stretch", 16}, {"trinormals", 17}, {"mnormals", 18}, {"link", 19}, {"g", 21},
    {"group", 21}, {"x", 22}, {"xs", 23}, {"snapl", 24}, {"gedit", 25}, {"bl", 26}, {"block", 26},
    {"rmbl", 27}, {"rmblock", 27}, {"mirror", 28}, {"tex", 29}, {"grippointcolor", 30},
    {"grippointtexture", 31}, {"grippointnormal", 32}, {"extrude", 33}, {"flip", 34}, {"flipq", 35},
    {"str", 36}, {"'str", 36}, {"sln", 37}, {"'sln", 37}, {"clear", 38}, {"o", 39}, {"offset", 39},
    {"di", 40}, {"dist", 40}, {"fillet", 41}, {"f", 41}, {"jbl", 42}, {"jblock", 42}, {"rmselbl", 43},
    {"unlink", 44}, {"text", 45}, {"array", 46}, {"arc", 47}, {"c", 48}, {"circle", 48}, {"rect", 49},
    {"rectangle", 49}, {"area", 50}, {"dang", 51}, {"dlen", 52}, {"poly", 53}, {"polygon", 53},
    {"extend", 54}, {"ex", 54}, {"trim", 55}, {"tr", 55}, {"switch", 56}, {"slice", 57}, {"wp", 58},
    {"wraptex", 58}, {"revolve", 59}, {"texsp", 60}, {"sptex", 60}, {"texyz", 61}, {"oriset", 62},
    {"round", 63}, {"PrintScalePickWindow", 64}, {"u", 65}, {"undo", 65}, {"region", 67},
    {"perpendicular", 68}, {"perpen", 68}, {"tangl", 69},
};

}  // namespace

// The engine's map must hold exactly CommandWordCount entries, and each of the 105 local pairs
// must be found in it with the same code, so the count and every listed word are checked
// separately.
TEST_F(EngineTest, WordTableHoldsEveryWordWithItsCode) {
    const auto& words = Engine->GetCommandWords();
    EXPECT_EQ(static_cast<int>(words.size()), CmdEngine::CommandWordCount);
    EXPECT_EQ(std::size(WordCodes), 105u);
    for (const auto& [word, code] : WordCodes) {
        const auto found = words.find(word);
        ASSERT_NE(found, words.end()) << word;
        EXPECT_EQ(found->second, code) << word;
    }
    // CommandCode answers 0 for a word outside the table, and lookup is case-sensitive: "int" is
    // handled by Execute as a snap keyword but has no code, and "Line" misses where "line" hits.
    EXPECT_EQ(Engine->CommandCode("int"), 0);
    EXPECT_EQ(Engine->CommandCode("Line"), 0);
}

TEST_F(EngineTest, UnknownWordIsEchoedAndAnswered) {
    Engine->Execute("foo");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"foo", "Command not found"}));
    EXPECT_FALSE(Engine->IsRunning());
    Events.Log.clear();
    // The data marker words are not echoed: idle, "setCmdData" gets only the not-found answer.
    Engine->Execute("setCmdData");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"Command not found"}));
    Events.Log.clear();
    // "setSelData" while idle sends no event at all, not even the answer.
    Engine->Execute("setSelData");
    EXPECT_TRUE(Events.Log.empty());
}

TEST_F(EngineTest, EnterAtStartActsAsCancel) {
    Document.SelectedLines = {0};
    // An empty word while idle acts as cancel. It shows "**Cancel**", resets the prompt and clears
    // the selection with one properties refresh, and it opens no undo level.
    Engine->Execute("");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_TRUE(Document.SelectedLines.empty());
    EXPECT_EQ(Events.CountMenu(ID_SHOW_PROPERTIES), 1);
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0);
}

TEST_F(EngineTest, SnapKeywordIsConsumedWhileIdle) {
    Engine->Execute("int");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"int of"}));
    // The fixture starts SnapFlags at 22, and "int" flips bit 4 (22 ^ 16 = 6); the toggle event
    // carries the bit number 4 as its value.
    EXPECT_EQ(Document.SnapFlags, 6);
    ASSERT_EQ(Events.Texts(EVT_SNAP_TOGGLE).size(), 1u);
    EXPECT_EQ(Events.Log.back().value, 4);
    // No prompt is sent, so whatever prompt was shown stays.
    EXPECT_TRUE(Events.Texts(EVT_PROMPT_TEXT).empty());
}

TEST_F(EngineTest, SnapKeywordsToggleTheirBits) {
    struct Case {
        const char* word;
        int bit;
        const char* history;
    };
    // Keywords match in all-lowercase or all-uppercase form. "snap" and "'snap" flip bit 0 with no
    // history line, and the others echo a fixed phrase such as "nearest of" for "NEA".
    const Case cases[] = {{"snap", 0, nullptr},  {"'snap", 0, nullptr}, {"end", 1, "end of"},
                          {"END", 1, "end of"},  {"mid", 2, "mid of"},  {"NEA", 3, "nearest of"},
                          {"cen", 5, "cen of"},  {"GRI", 6, "grid snap"}};
    // The cases run on one document, so each starts from the flags the previous one left;
    // comparing with before ^ bit keeps every check independent of that.
    for (const Case& c : cases) {
        Events.Log.clear();
        const int before = Document.SnapFlags;
        Engine->Execute(c.word);
        EXPECT_EQ(Document.SnapFlags, before ^ (1 << c.bit)) << c.word;
        EXPECT_EQ(Events.History(), c.history ? std::vector<wxString>{c.history} : std::vector<wxString>{})
            << c.word;
    }
    Events.Log.clear();
    const int before = Document.SnapFlags;
    // A mixed-case form is no keyword: the flags stay and the word is echoed and answered as
    // unknown.
    Engine->Execute("End");
    EXPECT_EQ(Document.SnapFlags, before);
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"End", "Command not found"}));
}

TEST_F(EngineTest, RunningCommandKeepsItsStepAgainstWordsOrthoAndSnaps) {
    Engine->Execute("line");
    Type("0,0");
    ASSERT_EQ(Engine->GetStep(), 2);
    // A table word typed while a command runs does not start it. It is answered as a secondary
    // miss, and the line command stays at step 2.
    for (const char* word : {"line", "circle"}) {
        Events.Log.clear();
        Engine->Execute(word);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{word, "**Secondary Command not found**"}));
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    Events.Log.clear();
    // Ortho produces exactly one event, an ID_ORTHO menu event with value 0, and no history line.
    Engine->Execute("ortho");
    ASSERT_EQ(Events.Log.size(), 1u);
    EXPECT_EQ(Events.Log[0].id, ID_ORTHO);
    EXPECT_EQ(Events.Log[0].value, 0);
    // Snap keywords still work inside a command: 22 ^ 2 = 20 clears bit 1, and the step is
    // unchanged.
    Engine->Execute("end");
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Document.SnapFlags, 22 ^ 2);

    Events.Log.clear();
    // The capitalised "Cancel" ends the command, unlike "End" for the snap word. The input mode
    // returns to 5 through the recorder, and no undo level stays because no segment was made.
    Engine->Execute("Cancel");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"}));
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0) << "no line was drawn, so no level stays";
    EXPECT_EQ(Document.InputMode, 5);

    Events.Log.clear();
    // Enter after a command has ended repeats it. "line" is echoed and started again with its
    // first prompt, and this time it holds one undo level.
    Engine->Execute("");
    EXPECT_TRUE(Engine->IsRunning());
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"line"}));
    EXPECT_EQ(Events.Prompt(), "pickpoint 1:");
    EXPECT_EQ(Engine->GetUndoCount(), 1);
}

// Every word of the table reaches a command: none is left answering "Command not found". The
// snap words (code 6) are answered before dispatch and run no command.
TEST_F(EngineTest, EveryWordOfTheTableRunsACommand) {
    // The snap code is read from the engine so the skip below follows the table.
    const int snapCode = Engine->CommandCode("end");
    ASSERT_NE(snapCode, 0);
    for (const auto& entry : Engine->GetCommandWords()) {
        if (entry.second == snapCode) continue;
        // IsCommandBuilt is asked per code, so each word sharing a code checks the same command
        // again.
        EXPECT_TRUE(Engine->IsCommandBuilt(entry.second)) << entry.first << " (code " << entry.second << ")";
    }
}

TEST_F(EngineTest, RightButtonAndClearWhileIdle) {
    // Idle, the right button writes no history line and only resets the prompt, yet the engine
    // still records it as the command name.
    Engine->Execute("MouseRButton");
    EXPECT_TRUE(Events.History().empty());
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_EQ(Engine->GetCommandName(), "MouseRButton");
    Events.Log.clear();
    Engine->Execute("clear");
    // "clear" is echoed, asks the frame once to clear the history and leaves the engine idle.
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"clear"}));
    EXPECT_EQ(Events.CountMenu(ID_CLEAR_HISTORY), 1);
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(EngineTest, CatalogueRenamesCommandWords) {
    // The std::string constructors with explicit lengths keep the embedded NUL that separates
    // singular and plural forms, which a plain literal would cut off.
    ScopedCatalogue catalogue({{"line", "linea"},
                               {std::string("x\0x", 3), std::string("equis\0equis-varias", 18)},
                               {"Command not found", "Orden no encontrada"}});
    ASSERT_TRUE(catalogue.Loaded);
    // A separate engine is built after the catalogue is loaded; the fixture's engine was made
    // before it.
    CmdEngine engine(nullptr, &Document);
    engine.AttachDrawing();
    EXPECT_EQ(static_cast<int>(engine.GetCommandWords().size()), CmdEngine::CommandWordCount);
    // Once renamed, the English word has no code, yet the table keeps its full size.
    EXPECT_EQ(engine.CommandCode("line"), 0);
    EXPECT_EQ(engine.CommandCode("linea"), 1);
    // The one-letter words take the plural form of the count 0, not the singular lookup.
    EXPECT_EQ(OneLetterWord("x"), "equis-varias");
    EXPECT_EQ(engine.CommandCode(OneLetterWord("x")), 22);
    EXPECT_EQ(engine.CommandCode(wxGetTranslation("x")), 0);
    // A word the catalogue does not rename keeps its code.
    EXPECT_EQ(engine.CommandCode("MouseRButton"), 4);

    engine.Execute("line");
    // The unknown-word answer itself goes through the catalogue.
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"line", "Orden no encontrada"}));
    Events.Log.clear();
    engine.Execute("linea");
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"linea"}));
}

TEST_F(EngineTest, EndCommandReturnsToIdleState) {
    Engine->Execute("line");
    Type("1,2");
    Document.GripBasePoint = {1, 2, 3, 1};
    Document.HideGrips = 1;
    Document.PrintPageShown = 2;
    Document.GridSnapPoint.GridSnapApplied = 1;
    Document.ArcBand.ArcBandKind = 3;
    // EndCommand restores each field set above: input mode 5, band and arc band off, grid snap and
    // grip base cleared, grips shown, print page 1, the idle prompt and an empty status text.
    Engine->EndCommand();
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetStep(), 0);
    EXPECT_EQ(Document.InputMode, 5);
    EXPECT_EQ(Document.RubberBand.Shown, 0);
    EXPECT_EQ(Document.ArcBand.ArcBandKind, 0);
    EXPECT_EQ(Document.GridSnapPoint.GridSnapApplied, 0);
    EXPECT_EQ(Document.GripBasePoint.x, 0);
    EXPECT_EQ(Document.GripBasePoint.GripBaseSet, 0);
    EXPECT_EQ(Document.HideGrips, 0);
    EXPECT_EQ(Document.PrintPageShown, 1);
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_EQ(Events.Texts(EVT_STATUS_TEXT).back(), "");
}

TEST_F(EngineTest, PromptsAreShownAsTheCommandsWroteThem) {
    // Values are put short where a command writes them; the prompt itself is not read for numbers.
    for (const wxString prompt : {"<100000000000000000000,5,0>", "Items<12345678901234567890.5>:"}) {
        // The prompt is forwarded as the same text even when its digits overflow a double or an
        // int.
        Engine->SetPrompt(prompt);
        EXPECT_EQ(Events.Prompt(), prompt);
    }
}
