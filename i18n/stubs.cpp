#include "i18n/help.h"
#include "i18n/language_dialog.h"

#include "shell/shell_state.h"
#include "shell/template_dialog.h"

namespace i18n {
namespace {

// An empty language dialog until the languages are built: it only closes.
class ClosingOnly : public shell::DialogProcedure {
public:
    void initDialog(shell::TemplateDialog& dialog) override {
        dialog.makeFullScreen();
        shell::state().languageDialog = &dialog;
    }
    void command(shell::TemplateDialog& dialog, int id, shell::Notification) override {
        if (id == shell::kOkCommand || id == shell::kCancelCommand || id == 20017 || id == 20015) {
            dialog.hide();
            dialog.end(id);
            shell::front();
        }
    }
};

}  // namespace

void runLanguageDialog(QWidget* owner) {
    ClosingOnly procedure;
    shell::runDialog(shell::kLanguageDialog, owner, procedure);
}

void openLocalHelp(QWidget*) {}
void openOnlineHelp(QWidget*) {}

}  // namespace i18n
