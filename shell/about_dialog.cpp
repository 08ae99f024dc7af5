#include "shell/about_dialog.h"

#include "shell/product.h"

#include "i18n/catalogue.h"
#include "window/template_dialog.h"

namespace shell {

using window::DialogProcedure;
using window::kCancelCommand;
using window::kOkCommand;
using window::Notification;
using window::runDialog;
using window::TemplateDialog;
namespace {

bool isClosingCommand(int id) {
    return id == kOkCommand || id == kCancelCommand || id == kAboutCloseButton || id == kAboutOkCommand;
}

class AboutProcedure : public DialogProcedure {
public:
    explicit AboutProcedure(i18n::LanguageState& language) : language_(language) {}

    void initDialog(TemplateDialog& dialog) override {
        dialog.markOpen();
        dialog.setControlText(kAboutWebAddress, QString::fromUtf8(kWebAddress));
        dialog.setControlText(kAboutContactAddress, QString::fromUtf8(kContactAddress));
        dialog.setControlText(kAboutMakerName, QString::fromUtf8(kMakerName));
        // A current catalogue translates the dialog's labels.
        i18n::applyCatalogue(language_);
    }

    void command(TemplateDialog& dialog, int id, Notification) override {
        if (!isClosingCommand(id))
            return;
        dialog.hide();
        dialog.end(id);
        dialog.frontMainWindow();
    }

private:
    i18n::LanguageState& language_;
};

}  // namespace

int runAboutDialog(QWidget* owner, i18n::LanguageState& language, const window::DialogFrame& frame) {
    AboutProcedure procedure(language);
    return runDialog(kAboutDialog, owner, frame, procedure);
}

}  // namespace shell
