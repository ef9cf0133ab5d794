#include <gtest/gtest.h>
#include <wx/frame.h>

// The display harness works: a real top-level window can be made and shown.
TEST(Display, ShowsARealWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Marbolt CAD");
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Marbolt CAD");
    frame->Destroy();
}
