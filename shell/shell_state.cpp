/*
 * Holds the shell's process-wide state and its ways to reach the user's desktop. front reads the
 * main window from state(), and shellOpen goes through one replaceable Opener, which is a
 * DesktopOpener until setOpener puts another in its place.
 */
#include "shell/shell_state.h"

#include "shell/main_window_base.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace shell {
namespace {

class DesktopOpener : public Opener {
public:
    bool open(const QString& target) override {
        // A path such as "C:/help.html" parsed as a plain QUrl would take the drive letter for a
        // scheme.
        QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl(target);
        return QDesktopServices::openUrl(url);
    }
};

std::unique_ptr<Opener>& theOpener() {
    static std::unique_ptr<Opener> opener = std::make_unique<DesktopOpener>();
    return opener;
}

}  // namespace

ShellState& state() {
    static ShellState s;
    return s;
}

void front() {
    MainWindowBase* main = state().mainWindow;
    if (!main || state().ending)
        return;
    // Raising alone does not restore a minimized window.
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
}

std::string installFolderOrFixedName() {
    const std::string& folder = state().installFolder;
    return folder.empty() ? std::string("Tunescout") : folder;
}

void setOpener(std::unique_ptr<Opener> opener) {
    // A null opener brings the desktop one back, so shellOpen can rely on having one.
    theOpener() = opener ? std::move(opener) : std::make_unique<DesktopOpener>();
}

bool shellOpen(const QString& target) { return theOpener()->open(target); }

QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& caption,
                                       QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons, owner);
    box.setObjectName("messagebox");
    box.setAccessibleName(caption);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace shell
