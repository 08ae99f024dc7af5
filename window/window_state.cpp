/*
 * Holds the single WindowState and the services the windows share. OpenDialogs keeps QPointers, so
 * a destroyed dialog reads as null and find() and all() skip it. openDialog(), front() and the
 * path helpers read state(), while shellOpen() uses an opener held apart from it, which
 * setOpener() can replace.
 */
#include "window/window_state.h"

#include "window/main_window_base.h"
#include "window/template_dialog.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace window {
namespace {

class DesktopOpener : public Opener {
public:
    bool open(const QString& target) override {
        // An absolute host path becomes a file URL; other targets are parsed as URLs as they
        // stand.
        QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl(target);
        return QDesktopServices::openUrl(url);
    }
};

std::unique_ptr<Opener>& theOpener() {
    static std::unique_ptr<Opener> opener = std::make_unique<DesktopOpener>();
    return opener;
}

}  // namespace

void OpenDialogs::add(TemplateDialog* dialog) { dialogs_.emplace_back(dialog); }

void OpenDialogs::remove(TemplateDialog* dialog) {
    // Entries whose dialog is already destroyed are dropped along the way.
    std::erase_if(dialogs_, [dialog](const QPointer<TemplateDialog>& d) { return !d || d == dialog; });
}

TemplateDialog* OpenDialogs::find(int resourceId) const {
    // Walks back from the newest entry, so of two dialogs with one resource the later is found.
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (*it && (*it)->resourceId() == resourceId)
            return *it;
    return nullptr;
}

std::vector<TemplateDialog*> OpenDialogs::all() const {
    std::vector<TemplateDialog*> open;
    for (const QPointer<TemplateDialog>& d : dialogs_)
        if (d)
            open.push_back(d);
    return open;
}

WindowState& state() {
    static WindowState s;
    return s;
}

TemplateDialog* openDialog(int resourceId) { return state().openDialogs.find(resourceId); }

void front() {
    MainWindowBase* main = state().mainWindow;
    if (!main || state().ending)
        return;
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
}

std::string installFolderOrFixedName() {
    const std::string& folder = state().installFolder;
    return folder.empty() ? std::string("Tunescout") : folder;
}

// With an empty install folder the first candidate is a relative path: the fixed name, a
// backslash, then relative.
std::vector<std::string> programFileCandidates(const std::string& relative) {
    std::string product = state().productName.toStdString();
    return {platform::format("%s\\%s", installFolderOrFixedName().c_str(), relative.c_str()),
            platform::format("%s\\%s\\%s", platform::programFilesFolder().c_str(), product.c_str(), relative.c_str())};
}

void setOpener(std::unique_ptr<Opener> opener) {
    // A null argument becomes a new DesktopOpener, so shellOpen() can call the opener without a
    // check.
    theOpener() = opener ? std::move(opener) : std::make_unique<DesktopOpener>();
}

bool shellOpen(const QString& target) { return theOpener()->open(target); }

QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& caption,
                                       QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons, owner);
    box.setObjectName("messagebox");
    box.setAccessibleName(caption);
    // exec() runs its own event loop until the box closes, so timers and other events are still
    // handled meanwhile.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace window
