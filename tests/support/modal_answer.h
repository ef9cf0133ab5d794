// Answers a modal dialog from inside its own loop: once the dialog is modal and its loop runs,
// answer() works it and should end it. Call before the code that shows the dialog; the flag
// tells whether the answer ran.
#pragma once

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <functional>
#include <memory>
#include <utility>

inline std::shared_ptr<bool> AnswerWhenModal(wxDialog* dialog, std::function<void()> answer) {
    auto answered = std::make_shared<bool>(false);
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [dialog, answer, answered, attempt] {
        if (!dialog->IsModal() || !wxEventLoopBase::GetActive()) {
            dialog->CallAfter(*attempt);
            return;
        }
        *answered = true;
        answer();
        // An answer that forgot to end the dialog fails the test instead of hanging it.
        if (dialog->IsModal()) dialog->EndModal(-1);
        *attempt = nullptr;  // ends the cycle that kept this function alive
    };
    dialog->CallAfter(*attempt);
    return answered;
}

// Answers the next dialog of class D shown modally while this lives, for dialogs the code under
// test makes for itself: answer() runs from inside the dialog's loop as with AnswerWhenModal.
template <class D>
class AnswerNextModal : public wxModalDialogHook {
public:
    explicit AnswerNextModal(std::function<void(D& dialog)> answer) : Answer(std::move(answer)) { Register(); }
    ~AnswerNextModal() override { Unregister(); }
    AnswerNextModal(const AnswerNextModal&) = delete;
    AnswerNextModal& operator=(const AnswerNextModal&) = delete;

    bool Answered() const { return Flag && *Flag; }

protected:
    int Enter(wxDialog* dialog) override {
        D* wanted = dynamic_cast<D*>(dialog);
        if (wanted && !Flag) Flag = AnswerWhenModal(wanted, [this, wanted] { Answer(*wanted); });
        return wxID_NONE;
    }

private:
    std::function<void(D& dialog)> Answer;
    std::shared_ptr<bool> Flag;
};
