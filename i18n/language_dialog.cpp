/*
 * Shows the list of interface languages and turns the user's selection into catalogue lookups.
 * Opening builds the dialog from its template, wires its buttons, fills the list from the language
 * table and puts the current catalogue's texts on it. The select button sends each chosen row
 * through its display name to a code, and from there to the catalogue search, which works on the
 * shared language state. The dialog keeps a reference to that state, so the state must outlive it.
 */
#include "i18n/language_dialog.h"

#include "i18n/catalogue.h"
#include "i18n/language_state.h"
#include "i18n/languages.h"

#include "window/code_page.h"
#include "window/user_actions.h"

#include <QListWidget>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace i18n {
namespace {

constexpr int kLanguageList = 20001;
constexpr int kSelectButton = 40009;
constexpr int kOkButton = 20017;

}  // namespace

LanguageDialog* LanguageDialog::open(LanguageState& language, QWidget* owner, const window::DialogFrame& frame) {
    auto* dialog = window::makeFromTemplate<LanguageDialog>(kLanguageDialog, [&](window::DialogTemplate t) {
        return new LanguageDialog(std::move(t), owner, frame, language);
    });
    if (!dialog)
        return nullptr;
    // Set up before it is shown, so the list is filled and the texts are in place when the dialog
    // appears.
    dialog->setUp();
    dialog->show();
    return dialog;
}

LanguageDialog::LanguageDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame,
                               LanguageState& language)
    : TemplateDialog(std::move(t), owner, frame),
      language_(language),
      languageList_(find<QListWidget>(kLanguageList)),
      selectButton_(find<QPushButton>(kSelectButton)),
      okButton_(find<QPushButton>(kOkButton)) {}

// The opening steps: the user's actions reach the dialog, the list holds every
// language, and the current catalogue covers the dialog's texts too.
void LanguageDialog::setUp() {
    using window::UserActions;
    connect(UserActions::of(selectButton_), &UserActions::clicked, this, &LanguageDialog::selectLanguages);
    connect(UserActions::of(okButton_), &UserActions::clicked, this, [this] { closeWith(kOkButton); });
    markOpen();
    int position = 0;
    // Table names are device code page bytes and need converting for display; position keeps the
    // rows in table order.
    for (const Language& entry : languages())
        window::addLine(languageList_, window::fromDeviceCodePage(entry.displayName), position++);
    applyCatalogue(language_);
}

void LanguageDialog::accept() { closeWith(window::kOkCommand); }

void LanguageDialog::reject() { closeWith(window::kCancelCommand); }

// Looks for the catalogue of every selected language, in displayed order;
// only the first selected one may become current.
void LanguageDialog::selectLanguages() {
    std::vector<int> rows = window::selectedLines(languageList_);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Converted back to device code page bytes, because the table is searched by exact name:
        // the accent in row 99 has to be the single byte 0xB4 again.
        std::string name = window::narrowCopy(window::lineText(languageList_, rows[i]));
        // The row's place in the selection decides, not whether a catalogue is found: with French
        // and German selected, French is passed true and German false. A row whose text is no
        // language name is passed over.
        if (std::optional<std::string_view> code = languageCode(name))
            locateCatalogue(language_, this, std::string(*code), i == 0);
    }
}

}  // namespace i18n
