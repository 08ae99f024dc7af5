#pragma once
// The desktop program's process-wide state, set at start-up and read by every
// window; and the small services all windows share: front, shell open,
// message boxes.

#include "shell/text_table.h"

#include "platform/process.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenuBar;
class QWidget;

namespace shell {

class MainWindowBase;
class TemplateDialog;

constexpr int kEnglishMenu = 116;
constexpr int kSearchDialog = 166;
constexpr int kResultsDialog = 168;
constexpr int kLanguageDialog = 118;
constexpr int kAboutDialog = 117;

struct ShellState {
    QString moduleFolder;         // host folder of the running program file
    QString productName;          // text 113
    std::string installFolder;    // device path of the running copy's folder, or empty
    std::string languageCode = "eng";
    std::string backgroundBitmapPath;  // device path
    TextTable texts;

    QPointer<MainWindowBase> mainWindow;
    int currentMenuId = kEnglishMenu;
    // Each dialog records itself while it is open; Exit ends those still open.
    QPointer<TemplateDialog> languageDialog;
    QPointer<TemplateDialog> aboutDialog;
    QPointer<TemplateDialog> searchDialog;
    QPointer<TemplateDialog> resultsDialog;

    // The last started copy of each worker; empty until the first start.
    std::optional<platform::Process> queryWorker;
    std::optional<platform::Process> getWorker;
    bool searchSuspended = false;

    // Set once the main window is being destroyed: nothing is brought to the front any more.
    bool ending = false;
};

// The program's one state.
ShellState& state();

// Brings the main window to the front (restored when it was minimized).
void front();

// The install folder, or the fixed name "Tunescout" when it is empty.
std::string installFolderOrFixedName();

// Hands a file or an address to the desktop, which opens it with its program.
class Opener {
public:
    virtual ~Opener() = default;
    // target: a host file path or a web address. True when the desktop took it.
    virtual bool open(const QString& target) = 0;
};
// Replaces the opener (tests install a recorder); nullptr restores the desktop's.
void setOpener(std::unique_ptr<Opener> opener);
bool shellOpen(const QString& target);

// A message box over owner (none: no owner); returns the button pressed.
QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& caption,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

}  // namespace shell
