#include "i18n/language_dialog.h"

#include "i18n/catalogue.h"
#include "i18n/languages.h"

#include "shell/code_page.h"
#include "shell/shell_state.h"
#include "shell/template_dialog.h"

#include <optional>
#include <string>
#include <vector>

namespace i18n {
namespace {

constexpr int kLanguageList = 20001;
constexpr int kSelectButton = 40009;
constexpr int kOkButton = 20017;
constexpr int kCloseCommand = 20015;

// Looks for the catalogue of every selected language, in displayed order;
// only the first selected one may become current.
void selectLanguages(shell::TemplateDialog& dialog) {
    std::vector<int> rows = dialog.listSelected(kLanguageList);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = shell::narrowCopy(dialog.listText(kLanguageList, rows[i]));
        if (std::optional<std::string_view> code = languageCode(name))
            locateCatalogue(&dialog, std::string(*code), i == 0);
    }
}

class LanguageDialog : public shell::DialogProcedure {
public:
    void initDialog(shell::TemplateDialog& dialog) override {
        dialog.makeFullScreen();
        shell::state().languageDialog = &dialog;
        int position = 0;
        for (const Language& language : languages())
            dialog.listAdd(kLanguageList, shell::fromDeviceCodePage(language.displayName), position++);
        applyCatalogue();
    }

    void command(shell::TemplateDialog& dialog, int id, shell::Notification) override {
        switch (id) {
            case shell::kOkCommand:
            case kOkButton:
            case kCloseCommand:
            case shell::kCancelCommand:
                dialog.hide();
                dialog.end(id);
                shell::front();
                break;
            case kSelectButton:
                selectLanguages(dialog);
                break;
            default:
                break;
        }
    }
};

}  // namespace

int runLanguageDialog(QWidget* owner) {
    LanguageDialog procedure;
    return shell::runDialog(shell::kLanguageDialog, owner, procedure);
}

}  // namespace i18n
