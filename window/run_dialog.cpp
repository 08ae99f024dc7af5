// Running a dialog: its loop, and the time scale of the program's timers.

#include "window/template_dialog.h"

#include "platform/settings.h"

#include <QEventLoop>

#include <algorithm>
#include <cmath>

namespace window {

int runDialog(int resourceId, QWidget* owner, const DialogFrame& frame, DialogProcedure& procedure) {
    std::unique_ptr<TemplateDialog> dialog = TemplateDialog::create(resourceId, owner, frame);
    if (!dialog)
        return -1;
    dialog->setProcedure(&procedure);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    procedure.initDialog(*dialog);
    if (!dialog->hasEnded()) {
        QEventLoop loop;
        QObject::connect(dialog.get(), &TemplateDialog::ended, &loop, &QEventLoop::quit);
        dialog->show();
        // The loop also ends when the program ends while the dialog is open.
        loop.exec(QEventLoop::DialogExec);
    }
    dialog->setProcedure(nullptr);
    dialog->hide();
    return dialog->endCode();
}

int scaledInterval(int ms) { return std::max(10, static_cast<int>(std::lround(ms * platform::settings().timeScale))); }

}  // namespace window
