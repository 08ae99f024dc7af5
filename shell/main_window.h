#pragma once
// The desktop program's one top-level window: the background picture under
// the menu bar, the notification icon, the menu commands, and the supervision
// of the two workers. Destroying it ends the program.

#include "shell/supervision.h"
#include "i18n/language_state.h"
#include "ui/ui_state.h"
#include "window/main_window_base.h"
#include "window/template_dialog.h"

#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace shell {

// Command ids of the main window's menu.
constexpr int kSearchCommand = 40047;
constexpr int kResultsCommand = 40048;
constexpr int kHelpCommand = 40004;
constexpr int kOnlineHelpCommand = 40034;
constexpr int kLanguageCommand = 40005;
constexpr int kAboutCommand = 40006;
constexpr int kHideCommand = 40007;
constexpr int kExitCommand = 40008;

class MainWindow : public window::MainWindowBase {
    Q_OBJECT
public:
    // The window, not yet shown, with the menu bar of the English menu (116),
    // as the main window of language: its menu follows the language. The
    // background picture is read from backgroundBitmapPath (a device path);
    // the workers start from moduleFolder. nullptr when that menu bar cannot
    // be made.
    static std::unique_ptr<MainWindow> create(i18n::LanguageState& language, std::string backgroundBitmapPath,
                                              QString moduleFolder);
    ~MainWindow() override;

    // Starts the supervision timer (1327) with its first period.
    void startSupervision(int firstPeriodMs = Supervisor::kFirstPeriodMs);
    Supervisor& supervisor() { return supervisor_; }
    // The search and results settings of this run, handed to each dialog.
    ui::UiState& dialogState() { return dialogState_; }
    // What each dialog is made with: the product's name as its caption, this
    // window's place and size, and this window to come back to.
    window::DialogFrame dialogFrame();

    // What ends the program once the window is destroyed, with exit code 0.
    // By default QCoreApplication::exit.
    void setEndOfProgram(std::function<void(int exitCode)> end) { endOfProgram_ = std::move(end); }

    // The notification icon was used: a left click brings the window to the front.
    void notificationIconActivated(QSystemTrayIcon::ActivationReason reason);

protected:
    void menuCommand(int commandId) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MainWindow(i18n::LanguageState& language, std::string backgroundBitmapPath, QString moduleFolder);
    void addNotificationIcon();
    void comeBackWhenEnded(window::TemplateDialog* dialog);
    void endOpenDialogs();
    // The destroy handling: the icon goes, both workers end, the program ends.
    void destroyWindow();

    i18n::LanguageState& language_;
    Supervisor supervisor_;
    ui::UiState dialogState_;
    QSystemTrayIcon* notificationIcon_ = nullptr;
    int uiFontSize_ = 0;
    bool destroyed_ = false;
    bool shownBefore_ = false;
    std::function<void(int)> endOfProgram_;
};

}  // namespace shell
