#pragma once
// What the dialog tests share: a temporary device with a prepared store, the
// dialogs' state at its start values and the language of a new start (as the
// main window would hand them in), a recorder in place of the desktop's
// opener, and a driver that opens a dialog, hands it to a test's steps and
// ends it.

#include "message_catcher.h"
#include "temp_device.h"
#include "i18n/language_state.h"
#include "ui/search_dialog.h"
#include "ui/ui_state.h"
#include "window/process_wide.h"
#include "window/template_dialog.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

// Everything the desktop was asked to open, in order.
struct OpenedFiles {
    QStringList targets;
    bool accept = true;  // what the desktop answers
};

class UiFixture {
public:
    // timeScale: the factor on the dialogs' timers (1000 ms becomes 1000 * timeScale).
    explicit UiFixture(double timeScale = 0.05);
    ~UiFixture();
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    const std::string& dataFolder() const { return dataFolder_; }
    testsupport::TempDevice& device() { return *device_; }
    OpenedFiles& opened() { return opened_; }

    // The Id of a new saved search.
    int saveQuery(const std::string& text, int wordMode = 1, int resolution = 1, int maxResults = 20,
                  int previewTime = 6);
    // The Id of a new item of query.
    int addItem(int queryId, const std::string& musicId, const std::string& title = "title", int length = 0,
                int domain = 0);
    // Runs a statement on the database; the first row's columns joined by "|".
    std::string sql(const std::string& statement) const;
    // Marks an item's copy retrieved (kind 2 preview, 3 full) and, when withFile,
    // writes the file where the get worker files it.
    void retrieve(int id, int kind, bool withFile = true);
    // Host path of an item's copy (kind 2 preview, 3 full), named as the get worker names it.
    std::string copyHostPath(int id, int kind) const;
    // Host path of the database file.
    std::string databaseHostPath() const;
    // Makes a catalogue with these lines current, as choosing its language does.
    void useCatalogue(const std::string& lines);

    // The dialogs' state of this run, as the main window owns it.
    ui::UiState& state() { return state_; }
    // The language the dialogs are handed: English, no catalogue, the English menu.
    i18n::LanguageState& language() { return language_; }
    // The dialogs come back to main as they close; none by default.
    void setMainWindow(window::MainWindowBase* main) { mainWindow_ = main; }
    // What each dialog is made with: the product's name, the start size, the main window.
    window::DialogFrame frame() const;

    // Open the dialog as the main window does, with this fixture's state, and
    // hand it to steps. The dialog is ended when the steps return without
    // ending it; the driver returns once it is gone.
    void driveSearchDialog(const std::function<void(window::TemplateDialog&)>& steps);
    // The same with the suspension "Suspend Search" asks.
    void driveSearchDialog(ui::SearchSuspension& suspension, const std::function<void(window::TemplateDialog&)>& steps);
    void driveResultsDialog(const std::function<void(window::TemplateDialog&)>& steps, QWidget* owner = nullptr);

private:
    struct Item {
        int queryId;
        std::string musicId;
        int domain;
    };
    std::unique_ptr<testsupport::TempDevice> device_;
    std::string dataFolder_;
    OpenedFiles opened_;
    std::map<int, Item> items_;
    i18n::LanguageState language_;
    ui::UiState state_;
    QPointer<window::MainWindowBase> mainWindow_;
};

using testsupport::MessageCatcher;

// Clicks a button, radio button or check box as a user does.
void click(window::TemplateDialog& dialog, int id);
// Clicks line index of a list box; twice: a double click.
void clickLine(window::TemplateDialog& dialog, int listId, int index, bool twice = false);
// The texts of a list box's lines.
QStringList listLines(const window::TemplateDialog& dialog, int listId);
// Waits for the dialog's running timer to fire `ticks` more times.
void waitForTimerTicks(window::TemplateDialog& dialog, int ticks);

}  // namespace uitest
