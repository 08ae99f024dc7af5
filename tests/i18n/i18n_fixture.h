#pragma once
// Shared by the language tests: a main window to switch, a catcher for message
// boxes, a fresh program state on a temporary device, and fixture files.

#include "i18n/language_state.h"
#include "window/main_window_base.h"
#include "window/template_dialog.h"

#include "message_catcher.h"
#include "temp_device.h"

#include <QByteArray>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace i18ntest {

// The main window's stand-in: it only records its menu commands.
class TestMainWindow : public window::MainWindowBase {
    Q_OBJECT
public:
    // Starts with the English menu bar, as the program's main window does.
    TestMainWindow();
    std::vector<int> commands;
    // What a command does besides being recorded, as the program's window runs dialogs.
    std::function<void(int commandId)> onCommand;

protected:
    void menuCommand(int commandId) override {
        commands.push_back(commandId);
        if (onCommand)
            onCommand(commandId);
    }
};

using testsupport::MessageCatcher;
using testsupport::ShownMessage;

// Everything a test of the languages starts from: a fresh device, the
// language of a new start (English, no catalogue, built-in resources,
// installed under installFolder) and a main window whose menu follows it.
class LanguageFixture {
public:
    explicit LanguageFixture(const std::string& installFolder = "\\Program Files\\Tunescout",
                             const std::string& cards = "");
    ~LanguageFixture();
    LanguageFixture(const LanguageFixture&) = delete;
    LanguageFixture& operator=(const LanguageFixture&) = delete;

    // Writes a file at a device path, making its folders.
    void writeFile(const std::string& devicePath, const QByteArray& bytes) const;
    // A catalogue in the installed catalogue folder.
    void writeCatalogue(const std::string& code, const QByteArray& bytes) const;
    std::string hostPath(const std::string& devicePath) const { return device_.host(devicePath); }

    // Points the resources at a copy of the built-in ones without any language
    // menu: a test writes those it needs.
    void useResourceCopy();
    // A language menu in the copy: menu 116's layout, every text after prefix.
    void writeMenu(int menuId, const QString& prefix) const;

    TestMainWindow& mainWindow() { return *main_; }
    i18n::LanguageState& language() { return language_; }
    // What the language dialog is made with: the product's name, the start
    // size, the main window.
    window::DialogFrame frame();

private:
    testsupport::TempDevice device_;
    i18n::LanguageState language_;
    std::unique_ptr<TestMainWindow> main_;
    QString resourceCopy_;
};

// Opens the pipe at path for both ends after 20 s should the test still run,
// so a reader that waits on it fails the test instead of hanging it.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string path);
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;
    bool fired() const { return fd_ >= 0; }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    int fd_ = -1;
    std::thread thread_;
};

}  // namespace i18ntest
