#include "shell/about_dialog.h"

#include "window/product.h"
#include "window/template_dialog.h"
#include "window/window_state.h"

#include "i18n/catalogue.h"

namespace shell {

using window::DialogProcedure;
using window::front;
using window::kAboutDialog;
using window::kCancelCommand;
using window::kContactAddress;
using window::kMakerName;
using window::kOkCommand;
using window::kWebAddress;
using window::Notification;
using window::runDialog;
using window::TemplateDialog;
namespace {

bool isClosingCommand(int id) {
    return id == kOkCommand || id == kCancelCommand || id == kAboutCloseButton || id == kAboutOkCommand;
}

class AboutProcedure : public DialogProcedure {
public:
    void initDialog(TemplateDialog& dialog) override {
        dialog.makeFullScreen();
        dialog.registerAsOpen();
        dialog.setControlText(kAboutWebAddress, QString::fromUtf8(kWebAddress));
        dialog.setControlText(kAboutContactAddress, QString::fromUtf8(kContactAddress));
        dialog.setControlText(kAboutMakerName, QString::fromUtf8(kMakerName));
        // A current catalogue translates the dialog's labels.
        i18n::applyCatalogue();
    }

    void command(TemplateDialog& dialog, int id, Notification) override {
        if (!isClosingCommand(id))
            return;
        dialog.hide();
        dialog.end(id);
        front();
    }
};

}  // namespace

int runAboutDialog(QWidget* owner) {
    AboutProcedure procedure;
    return runDialog(kAboutDialog, owner, procedure);
}

}  // namespace shell
