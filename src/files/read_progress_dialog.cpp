// The throttled progress window of the readers.
#include "files/read_progress_dialog.h"

#include <utility>

#include <wx/progdlg.h>

ReadProgressDialog::ReadProgressDialog(wxWindow* parent, const wxString& title, const wxString& text, int maximum,
                                       StepText stepText, ProgressThrottle::Clock clock)
    : throttle_(std::move(clock)), stepText_(std::move(stepText)), maximum_(maximum) {
    // Without a parent, dialog_ stays null, and Update answers true for every step without
    // consulting the throttle.
    if (parent != nullptr)
        dialog_ = std::make_unique<wxProgressDialog>(
            title, text, maximum, parent,
            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_SMOOTH |
                wxPD_REMAINING_TIME);
}

ReadProgressDialog::~ReadProgressDialog() {
    int value = 0;
    // After a cancel nothing more is shown. Otherwise the newest skipped step is flushed, so the
    // window ends on the read's last value.
    if (dialog_ && !cancelled_ && throttle_.TakeSkipped(value)) Show(value);
}

bool ReadProgressDialog::Update(int value) {
    if (!dialog_ || cancelled_) return !cancelled_;
    if (!throttle_.Due(value, maximum_)) return true;
    return Show(value);
}

bool ReadProgressDialog::Show(int value) {
    // cancelled_ latches: once the dialog's Update answers false, every later Update returns false
    // without calling the dialog again.
    cancelled_ = !(stepText_ ? dialog_->Update(value, stepText_(value)) : dialog_->Update(value));
    return !cancelled_;
}
