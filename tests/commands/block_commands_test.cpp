// The selection-block commands: the next free id, full elements, the id range, the block list
// told of new and removed blocks, and blocks taken out of the selection.
#include "command_fixture.h"

// Four vertical lines of height 1 at x = 0 to 3, with no block ids set.
class BlockTest : public CommandTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) AddLine(i, 0, 0, i, 1, 0);
    }
    // Writes the ids into the line's slots from the first on; later slots keep what they held.
    void Tag(int line, std::initializer_list<int> ids) {
        int slot = 0;
        for (int id : ids) Drawing.lineAttrs[line].blockIds[slot++] = static_cast<uint8_t>(id);
    }
    std::vector<int> Ids(int line) const {
        const uint8_t* ids = Drawing.lineAttrs[line].blockIds;
        return {ids[0], ids[1], ids[2], ids[3]};
    }
    // Value of the last menu event with this id in the log, or -1 if there is none.
    int LastMenuValue(int id) const {
        int value = -1;
        for (const auto& e : Events.Log)
            if (e.type == wxEVT_MENU && e.id == id) value = e.value;
        return value;
    }
};

// Ids 1, 2 and 4 are taken, so the new block gets 3. The selection survives the command.
TEST_F(BlockTest, BlockTakesTheLowestFreeId) {
    Tag(0, {1, 2});
    Tag(1, {4});
    SelectLines({2, 3});
    Type("block");
    EXPECT_EQ(Ids(2), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(Ids(3), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(LastMenuValue(ID_ADD_BLOCK_ROW), 3);
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Document.SelectedLines.size(), 2u);
}

TEST_F(BlockTest, FullElementsAndAFullGroup) {
    Tag(0, {1, 2, 3, 4});
    SelectLines({0, 1});
    Type("bl");
    EXPECT_TRUE(HasHistory("error--Line(s) already has 4 Ids(max value), Ignoring..."));
    EXPECT_EQ(Ids(0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(1), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_EQ(LastMenuValue(ID_ADD_BLOCK_ROW), 5);

    // Once every id from 1 to 255 is on some line, block refuses and sends the list no new row.
    for (int id = 1; id <= 255; ++id) AddLine(id, 5, 0, id, 6, 0), Tag(Drawing.lines.GetCount() - 1, {id});
    Events.Log.clear();
    Type("block");
    EXPECT_EQ(Events.LastHistory(), "error--Max Id number reached (255)");
    EXPECT_EQ(Events.CountMenu(ID_ADD_BLOCK_ROW), 0);
}

TEST_F(BlockTest, JoinChecksTheIdAndTellsTheListOfANewBlock) {
    Tag(0, {4});
    SelectLines({1});
    Type("jblock");
    EXPECT_EQ(Events.Prompt(), "Enter selection block ID:");
    EXPECT_EQ(Events.CountMenu(ID_DESELECT_BLOCK_ROWS), 1);
    // Valid ids run from 1 to 255, and each of these falls outside that range.
    for (const char* bad : {"0", "256", "1e12", "-1"}) {
        Events.Log.clear();
        Type(bad);
        EXPECT_EQ(Events.LastHistory(), "Number not valid") << bad;
    }
    Type("1,2");  // a point is no id: ignored
    EXPECT_EQ(Engine->GetStep(), 1);
    // 7.9 is cut to 7, an id no line had, so the list is told of a new row.
    Type("7.9");
    EXPECT_EQ(Ids(1), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(LastMenuValue(ID_ADD_BLOCK_ROW), 7);
    EXPECT_FALSE(Engine->IsRunning());

    Events.Log.clear();
    Type("jbl");
    Pick(5, 300);  // no row of the list carries this
    EXPECT_TRUE(Engine->IsRunning());
    Pick(5, 4);
    EXPECT_EQ(Ids(1), (std::vector<int>{7, 4, 0, 0}));
    EXPECT_EQ(Events.CountMenu(ID_ADD_BLOCK_ROW), 0);
}

TEST_F(BlockTest, RemoveBlockKeepsTheUsedSlotsFirst) {
    Tag(0, {2, 3, 5});
    Tag(1, {3});
    TypeAll({"rmblock", "3"});
    EXPECT_EQ(Ids(0), (std::vector<int>{2, 5, 0, 0}));
    EXPECT_EQ(Ids(1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(LastMenuValue(ID_REMOVE_BLOCK_ROW), 3);
}

TEST_F(BlockTest, RemoveFromSelectionTakesOutExactlyTheCarriers) {
    Tag(0, {3});
    Tag(1, {1, 3});
    Tag(3, {3});
    SelectLines({0, 1, 2});
    TypeAll({"rmselbl", "3"});
    EXPECT_EQ(Document.SelectedLines, IndexArray{2});
    EXPECT_EQ(Ids(0), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(Drawing.lineAttrs[0].state, 1);
    EXPECT_EQ(Drawing.lineAttrs[2].state, 2);
}
