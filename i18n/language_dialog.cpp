#include "i18n/language_dialog.h"

#include "i18n/catalogue.h"
#include "i18n/languages.h"

#include "window/code_page.h"
#include "window/template_dialog.h"
#include "window/window_state.h"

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
void selectLanguages(window::TemplateDialog& dialog) {
    std::vector<int> rows = dialog.listSelected(kLanguageList);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = window::narrowCopy(dialog.listText(kLanguageList, rows[i]));
        if (std::optional<std::string_view> code = languageCode(name))
            locateCatalogue(&dialog, std::string(*code), i == 0);
    }
}

class LanguageDialog : public window::DialogProcedure {
public:
    void initDialog(window::TemplateDialog& dialog) override {
        dialog.makeFullScreen();
        dialog.registerAsOpen();
        int position = 0;
        for (const Language& language : languages())
            dialog.listAdd(kLanguageList, window::fromDeviceCodePage(language.displayName), position++);
        applyCatalogue();
    }

    void command(window::TemplateDialog& dialog, int id, window::Notification) override {
        switch (id) {
            case window::kOkCommand:
            case kOkButton:
            case kCloseCommand:
            case window::kCancelCommand:
                dialog.hide();
                dialog.end(id);
                window::front();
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
    return window::runDialog(window::kLanguageDialog, owner, procedure);
}

}  // namespace i18n
