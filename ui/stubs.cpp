/*
 * Runs the search and results dialogs as full-screen windows that react only to being closed. Each
 * run function binds a ClosingOnly to that dialog's pointer in the shell's state and passes it to
 * shell::runDialog.
 */
#include "ui/results_dialog.h"
#include "ui/search_dialog.h"

#include "shell/shell_state.h"
#include "shell/template_dialog.h"

namespace ui {
namespace {

// An empty dialog until the search and results dialogs are built: it only closes.
class ClosingOnly : public shell::DialogProcedure {
public:
    explicit ClosingOnly(QPointer<shell::TemplateDialog>& record) : record_(record) {}
    void initDialog(shell::TemplateDialog& dialog) override {
        dialog.makeFullScreen();
        record_ = &dialog;
    }
    void command(shell::TemplateDialog& dialog, int id, shell::Notification) override {
        if (id == shell::kOkCommand || id == shell::kCancelCommand || id == 1034) {
            dialog.hide();
            dialog.end(id);
            shell::front();
        }
    }

private:
    // Refers to the shell's own pointer, so initDialog's assignment shows there; being a QPointer,
    // it turns null once the dialog is destroyed.
    QPointer<shell::TemplateDialog>& record_;
};

}  // namespace

void runSearchDialog() {
    ClosingOnly procedure(shell::state().searchDialog);
    shell::runDialog(shell::kSearchDialog, nullptr, procedure);
}

void runResultsDialog(QWidget* owner) {
    ClosingOnly procedure(shell::state().resultsDialog);
    shell::runDialog(shell::kResultsDialog, owner, procedure);
}

}  // namespace ui
