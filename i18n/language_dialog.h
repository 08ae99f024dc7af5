#pragma once
// The language dialog: the user chooses the interface language.

#include "window/template_dialog.h"

class QListWidget;
class QPushButton;

namespace i18n {

struct LanguageState;

// The dialog's template.
constexpr int kLanguageDialog = 118;

class LanguageDialog : public window::TemplateDialog {
    Q_OBJECT
public:
    // Opens the dialog over owner, which it blocks meanwhile, and returns at
    // once: the languages chosen in it become language's. nullptr (with a
    // warning line) when its template is missing or lacks a control the dialog uses.
    static LanguageDialog* open(LanguageState& language, QWidget* owner, const window::DialogFrame& frame);

    // The shell's OK (1) and Cancel (2) close the dialog as its "Ok" does.
    void accept() override;
    void reject() override;

private:
    LanguageDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame,
                   LanguageState& language);
    void setUp();
    void selectLanguages();

    LanguageState& language_;
    QListWidget* languageList_;
    QPushButton* selectButton_;
    QPushButton* okButton_;
};

}  // namespace i18n
