#pragma once
// The About dialog (resource 117): what the program is, its version and who
// makes it.

#include "window/template_dialog.h"

class QLabel;
class QPushButton;

namespace i18n {
struct LanguageState;
}

namespace shell {

// The dialog's template.
constexpr int kAboutDialog = 117;

// Control ids of the About dialog.
constexpr int kAboutMakerName = 20005;
constexpr int kAboutContactAddress = 20006;
constexpr int kAboutWebAddress = 20007;
constexpr int kAboutCloseButton = 20015;
// Closes the dialog as well; no control of this dialog carries it (the
// language dialog's "Ok" has this id).
constexpr int kAboutOkCommand = 20017;

class AboutDialog : public window::TemplateDialog {
    Q_OBJECT
public:
    // Opens the dialog over owner, which it blocks meanwhile, and returns at
    // once; it ends with the closing command that closed it. nullptr (with a
    // warning line) when its template is missing or lacks a control the dialog uses.
    static AboutDialog* open(QWidget* owner, i18n::LanguageState& language, const window::DialogFrame& frame);

    // The shell's OK (1) and Cancel (2) close the dialog as "Close" does.
    void accept() override;
    void reject() override;

private:
    AboutDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame);
    void setUp(i18n::LanguageState& language);

    QLabel* makerName_;
    QLabel* contactAddress_;
    QLabel* webAddress_;
    QPushButton* closeButton_;
};

}  // namespace shell
