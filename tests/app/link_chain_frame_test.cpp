// File > Open and File > Insert of models whose groups hang in one deep chain, through the real
// frame: four times the depth takes about four times the processor time, where placing each
// group by a walk up its chain would take sixteen.
#include <wx/msgdlg.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "../files/link_chain_model.h"
#include "frame_fixture.h"
#include "model/group_store.h"

namespace {

class LinkChainFrameTest : public ScratchDirFrameTest {
protected:
    LinkChainFrameTest() : ScratchDirFrameTest("marbolt-chains-") {}

    static double Seconds(const std::function<void()>& step) {
        const std::clock_t start = std::clock();
        step();
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }

    // File > Open, with the question about unsaved changes answered No.
    void Open(const wxString& path) {
        wxCommandEvent event(wxEVT_NULL, 0);
        event.SetString(path);
        wxString asked;
        if (Frame->GetEngine()->ModelChanged()) {
            wxTEST_DIALOG(Frame->OnOpen(event), ExpectMessage(wxID_NO, &asked));
        } else {
            Frame->OnOpen(event);
        }
    }

    void Insert(const wxString& path) { wxTEST_DIALOG(SendMenu(105), ExpectFile(path)); }

    int Groups() { return Frame->GetDocument().Store->GetCount(); }
};

}  // namespace

TEST_F(LinkChainFrameTest, FourTimesTheDepthOpensAndInsertsInAboutFourTimesTheTime) {
    MakeFrame();
    constexpr int kSmall = 1500;
    double open[2] = {1e9, 1e9}, insert[2] = {1e9, 1e9};
    for (int k = 0; k < 2; ++k) {
        const int depth = kSmall << (2 * k);
        const wxString path = PathOf(wxString::Format("chain%d.zkv", depth));
        const std::vector<uint8_t> bytes = LinkChainModel(depth, true);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        // The least of two rounds, each an Open of the chain and an Insert of it beside itself.
        for (int round = 0; round < 2; ++round) {
            open[k] = std::min(open[k], Seconds([&] { Open(path); }));
            ASSERT_EQ(depth, Groups());
            insert[k] = std::min(insert[k], Seconds([&] { Insert(path); }));
            ASSERT_EQ(2 * depth, Groups());
        }
    }
    // Linear work gives 4; work in the square of the depth gives 16. The bound leaves room for a
    // loaded machine.
    EXPECT_LT(open[1], 8 * open[0]) << open[0] << " s to open " << kSmall << " deep, " << open[1] << " s for "
                                    << 4 * kSmall;
    EXPECT_LT(insert[1], 8 * insert[0]) << insert[0] << " s to insert " << kSmall << " deep, " << insert[1]
                                        << " s for " << 4 * kSmall;
}
