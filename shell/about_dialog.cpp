/*
 * Builds the About dialog from its template, fills in the maker details and shows it without
 * waiting for it to close. The constructor only looks up the controls; open calls setUp after
 * makeFromTemplate has delivered a dialog, so setUp uses them without checks. The close button,
 * accept and reject all end in closeWith.
 */
#include "shell/about_dialog.h"

#include "shell/product.h"

#include "i18n/catalogue.h"
#include "window/user_actions.h"

#include <QLabel>
#include <QPushButton>

namespace shell {

AboutDialog* AboutDialog::open(QWidget* owner, i18n::LanguageState& language, const window::DialogFrame& frame) {
    auto* dialog = window::makeFromTemplate<AboutDialog>(
        kAboutDialog, [&](window::DialogTemplate t) { return new AboutDialog(std::move(t), owner, frame); });
    if (!dialog)
        return nullptr;
    dialog->setUp(language);
    dialog->show();
    return dialog;
}

AboutDialog::AboutDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame)
    : TemplateDialog(std::move(t), owner, frame),
      makerName_(find<QLabel>(kAboutMakerName)),
      contactAddress_(find<QLabel>(kAboutContactAddress)),
      webAddress_(find<QLabel>(kAboutWebAddress)),
      closeButton_(find<QPushButton>(kAboutCloseButton)) {}

void AboutDialog::setUp(i18n::LanguageState& language) {
    using window::UserActions;
    connect(UserActions::of(closeButton_), &UserActions::clicked, this, [this] { closeWith(kAboutCloseButton); });
    // Comes before applyCatalogue, which is given the language but not this dialog.
    markOpen();
    setText(webAddress_, QString::fromUtf8(kWebAddress));
    setText(contactAddress_, QString::fromUtf8(kContactAddress));
    setText(makerName_, QString::fromUtf8(kMakerName));
    // A current catalogue translates the dialog's labels.
    i18n::applyCatalogue(language);
}

// Ends with the OK id, 1, where the close button ends with 20015, so the result tells which
// command closed the dialog.
void AboutDialog::accept() { closeWith(window::kOkCommand); }

void AboutDialog::reject() { closeWith(window::kCancelCommand); }

}  // namespace shell
