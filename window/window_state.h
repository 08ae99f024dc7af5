#pragma once
// What every window of the desktop program reads: the texts, the language, the
// menu id, the main window and the dialogs open now; and the small services all
// windows share: front, shell open, message boxes. The program has one of each,
// set at start-up.

#include "window/text_table.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace window {

class MainWindowBase;
class TemplateDialog;

constexpr int kEnglishMenu = 116;
constexpr int kSearchDialog = 166;
constexpr int kResultsDialog = 168;
constexpr int kLanguageDialog = 118;
constexpr int kAboutDialog = 117;

// The dialogs open now, in the order they opened. Each dialog registers
// itself while it exists; Exit ends those still open and a catalogue is
// applied to each.
class OpenDialogs {
public:
    void add(TemplateDialog* dialog);
    void remove(TemplateDialog* dialog);
    // The open dialog of that resource (the last opened), or nullptr.
    TemplateDialog* find(int resourceId) const;
    std::vector<TemplateDialog*> all() const;

private:
    std::vector<QPointer<TemplateDialog>> dialogs_;
};

struct WindowState {
    QString moduleFolder;       // host folder of the running program file
    QString productName;        // text 113
    std::string installFolder;  // device path of the running copy's folder, or empty
    std::string languageCode = "eng";
    std::string backgroundBitmapPath;  // device path
    TextTable texts;

    QPointer<MainWindowBase> mainWindow;
    int currentMenuId = kEnglishMenu;
    OpenDialogs openDialogs;

    // Set once the main window is being destroyed: nothing is brought to the front any more.
    bool ending = false;
};

// The program's one window state.
WindowState& state();

// The open dialog of that resource, or nullptr.
TemplateDialog* openDialog(int resourceId);

// Brings the main window to the front (restored when it was minimized).
void front();

// The install folder, or the fixed name "Tunescout" when it is empty.
std::string installFolderOrFixedName();

// Where a file of the program may lie, in the order it is looked for: below
// the install folder (or the fixed name), then below the program-files
// folder's "<product>" folder. relative is the device path below either.
std::vector<std::string> programFileCandidates(const std::string& relative);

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

}  // namespace window
