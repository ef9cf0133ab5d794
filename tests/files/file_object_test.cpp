// A file object's history line reaches its target at once, as one frame history event.
#include <gtest/gtest.h>
#include <wx/event.h>

#include <vector>

#include "document/frame_events.h"
#include "files/file_object.h"

namespace {
class Lines : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() == EVT_HISTORY_MESSAGE)
            Texts.push_back(static_cast<wxCommandEvent&>(event).GetString());
        return true;
    }
    std::vector<wxString> Texts;
};
}  // namespace

TEST(FileObject, PostsHistoryLinesToItsTargetOnly) {
    FileObject quiet;
    EXPECT_EQ(quiet.PostHistoryText("nobody hears this"), 0);  // no target: nothing sent, no crash

    Lines frame;
    FileObject file;
    EXPECT_EQ(file.SetTarget(&frame), &frame);
    file.PostHistoryText("Objects loaded=2");
    file.PostHistoryText("Triangles Total=8");
    ASSERT_EQ(frame.Texts.size(), 2u);
    EXPECT_EQ(frame.Texts[0], "Objects loaded=2");
    EXPECT_EQ(frame.Texts[1], "Triangles Total=8");
}
