#include "i18n/language_dialog.h"

#include "i18n/catalogue.h"
#include "i18n/language_state.h"
#include "i18n/languages.h"

#include "window/code_page.h"
#include "window/template_dialog.h"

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
void selectLanguages(LanguageState& language, window::TemplateDialog& dialog) {
    std::vector<int> rows = dialog.listSelected(kLanguageList);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = window::narrowCopy(dialog.listText(kLanguageList, rows[i]));
        if (std::optional<std::string_view> code = languageCode(name))
            locateCatalogue(language, &dialog, std::string(*code), i == 0);
    }
}

class LanguageDialog : public window::DialogProcedure {
public:
    explicit LanguageDialog(LanguageState& language) : language_(language) {}

    void initDialog(window::TemplateDialog& dialog) override {
        dialog.markOpen();
        int position = 0;
        for (const Language& language : languages())
            dialog.listAdd(kLanguageList, window::fromDeviceCodePage(language.displayName), position++);
        applyCatalogue(language_);
    }

    void command(window::TemplateDialog& dialog, int id, window::Notification) override {
        switch (id) {
            case window::kOkCommand:
            case kOkButton:
            case kCloseCommand:
            case window::kCancelCommand:
                dialog.hide();
                dialog.end(id);
                dialog.frontMainWindow();
                break;
            case kSelectButton:
                selectLanguages(language_, dialog);
                break;
            default:
                break;
        }
    }

private:
    LanguageState& language_;
};

}  // namespace

int runLanguageDialog(LanguageState& language, QWidget* owner, const window::DialogFrame& frame) {
    LanguageDialog procedure(language);
    return window::runDialog(kLanguageDialog, owner, frame, procedure);
}

}  // namespace i18n
