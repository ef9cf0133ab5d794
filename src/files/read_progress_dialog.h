// The progress window of a long read: the one place every reader's window is updated, each
// step through the throttle, so that a file of many small parts reads at the speed of its parts.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

#include "files/progress_throttle.h"

class wxProgressDialog;
class wxWindow;

class ReadProgressDialog {
public:
    // The text the window shows for a step; without one the text stays as the window began.
    using StepText = std::function<wxString(int value)>;

    // A window over parent from 0 to maximum, cancelable; no window without a parent, and then
    // every step answers true.
    ReadProgressDialog(wxWindow* parent, const wxString& title, const wxString& text, int maximum,
                       StepText stepText = {}, ProgressThrottle::Clock clock = &std::chrono::steady_clock::now);
    // Shows the newest step the throttle passed over, so that the window ends on where the read got.
    ~ReadProgressDialog();
    ReadProgressDialog(const ReadProgressDialog&) = delete;
    ReadProgressDialog& operator=(const ReadProgressDialog&) = delete;

    // Tells the window the read reached value; false once the user cancelled. A step the
    // throttle passes over answers as the last shown one did.
    bool Update(int value);

private:
    bool Show(int value);

    std::unique_ptr<wxProgressDialog> dialog_;
    ProgressThrottle throttle_;
    StepText stepText_;
    int maximum_;
    bool cancelled_ = false;
};
