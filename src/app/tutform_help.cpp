// The Help menu's quick reference: a new independent help window for every use.
#include <wx/intl.h>

#include "app/tutform.h"
#include "dialogs/help_htm.h"

void TuTForm::OnHelp() {
    auto* help = new HelpHtm(nullptr, wxID_ANY, _("Help"));
    help->Show();
}
