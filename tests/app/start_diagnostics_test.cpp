// The frame shown as the program shows it, under a window manager that reports its borders (the
// entry test_app_window_manager runs this under one), gives the toolkit nothing to complain of.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame_fixture.h"

namespace {

// What the process writes to its standard error while this lives, kept in a scratch file.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        if (file_ != nullptr) dup2(fileno(file_), 2);
    }
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool Ok() const { return file_ != nullptr && saved_ >= 0; }

    // Stops capturing; the text written meanwhile.
    std::string Text() {
        Restore();
        std::string text;
        if (file_ == nullptr) return text;
        std::rewind(file_);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    FILE* file_;
    int saved_ = -1;
};

}  // namespace

TEST_F(FrameTest, WindowManagerStartShowsNoToolkitCritical) {
    StderrCapture capture;
    ASSERT_TRUE(capture.Ok());
    MakeFrame({}, false);
    Frame->Maximize(true);
    Frame->Show(true);
    // The window manager answers, maps and maximises the frame; the view is then on screen.
    PumpUntil([&] { return Frame->GetView()->IsShownOnScreen(); });
    for (int i = 0; i < 60; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    const bool shown = Frame->GetView()->IsShownOnScreen();
    const std::string text = capture.Text();
    EXPECT_TRUE(shown);
    EXPECT_EQ(text.find("-CRITICAL"), std::string::npos) << text;
}
