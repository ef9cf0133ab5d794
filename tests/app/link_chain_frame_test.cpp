// File > Open and File > Insert of models whose groups hang in one deep chain, through the real
// frame: eight times the depth takes about eight times the processor time, where placing each
// group by a walk up its chain would take sixty-four.
#include <wx/msgdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "../files/link_chain_model.h"
#include "frame_fixture.h"
#include "model/group_store.h"
#include "work_growth.h"

namespace {

class LinkChainFrameTest : public ScratchDirFrameTest {
protected:
    LinkChainFrameTest() : ScratchDirFrameTest("marbolt-chains-") {}

    // A file of a chain of the depth, written once.
    wxString ChainFile(int depth) {
        const wxString path = PathOf(wxString::Format("chain%d.zkv", depth));
        if (!wxFileExists(path)) {
            const std::vector<uint8_t> bytes = LinkChainModel(depth, true);
            WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        }
        return path;
    }

    // File > New, with the question about unsaved changes answered No: an Open after it does not
    // pay for the model of another size before it.
    void New() {
        AnsweredNo([&] { SendMenu(111); });
    }

    // File > Open, with the question answered No; its processor seconds.
    double Open(const wxString& path) {
        wxCommandEvent event(wxEVT_NULL, 0);
        event.SetString(path);
        return ProcessorSeconds([&] { AnsweredNo([&] { Frame->OnOpen(event); }); });
    }

    void AnsweredNo(const std::function<void()>& step) {
        if (Frame->GetEngine()->ModelChanged()) {
            wxString asked;
            wxTEST_DIALOG(step(), ExpectMessage(wxID_NO, &asked));
        } else {
            step();
        }
    }

    void Insert(const wxString& path) { wxTEST_DIALOG(SendMenu(105), ExpectFile(path)); }

    int Groups() { return Frame->GetDocument().Store->GetCount(); }
};

}  // namespace

TEST_F(LinkChainFrameTest, EightTimesTheDepthOpensInAboutEightTimesTheTime) {
    MakeFrame();
    ExpectLinearGrowth("Open of a chain", 1500, [this](int depth) -> TimedRun {
        const wxString path = ChainFile(depth);
        return [this, path, depth] {
            New();
            const double seconds = Open(path);
            EXPECT_EQ(depth, Groups());
            return seconds;
        };
    });
}

TEST_F(LinkChainFrameTest, EightTimesTheDepthInsertsInAboutEightTimesTheTime) {
    MakeFrame();
    ExpectLinearGrowth("Insert of a chain beside itself", 1500, [this](int depth) -> TimedRun {
        const wxString path = ChainFile(depth);
        return [this, path, depth] {
            Open(path);
            const double seconds = ProcessorSeconds([&] { Insert(path); });
            EXPECT_EQ(2 * depth, Groups());
            return seconds;
        };
    });
}
