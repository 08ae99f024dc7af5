#pragma once
// The search dialog: saved searches, their settings and the suspend switch.

#include "window/template_dialog.h"

#include <array>
#include <string>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace i18n {
struct LanguageState;
}

namespace ui {

struct UiState;

// The dialog's template.
constexpr int kSearchDialog = 166;

// What the search dialog's "Suspend Search" asks of whoever keeps the
// workers running.
class SearchSuspension {
public:
    virtual ~SearchSuspension() = default;
    virtual bool searchSuspended() const = 0;
    // Suspended: searching stops at once (both workers end) and stays stopped
    // until the suspension is lifted.
    virtual void suspendSearch(bool suspended) = 0;
};

class SearchDialog : public window::TemplateDialog {
    Q_OBJECT
public:
    // Opens the dialog without an owner, so the main window stays usable, and
    // returns at once: the dialog works on state, asks suspension and speaks
    // language until it ends. nullptr (with a warning line) when its template
    // is missing or lacks a control the dialog uses.
    static SearchDialog* open(UiState& state, SearchSuspension& suspension, i18n::LanguageState& language,
                              const window::DialogFrame& frame);

    // Rebuilds the saved-queries list: one line per saved search and a blank
    // last line; the selected position is selected again.
    void refreshSavedQueries();

    // The shell's OK closes the dialog to the main window; Cancel (Escape,
    // the window's close button) hides it.
    void accept() override;
    void reject() override;

private:
    SearchDialog(window::DialogTemplate t, const window::DialogFrame& frame, UiState& state,
                 SearchSuspension& suspension, i18n::LanguageState& language);
    void connectControls();
    // The opening steps: menu bar, settings, list, catalogue, selection, suspension, refresh timer.
    void setUp();

    void refreshTick();
    void lineSelected();
    void search();
    void deleteSelected();
    void wordModeChosen();
    void resolutionChosen();
    void suspendChosen();

    void showSettings();
    void showSelectedOutcome();
    void readSetting(QLineEdit* box, int& setting);
    void save(const std::string& words);
    void selectSearch(int id);
    void tell(int text, int caption);

    UiState& state_;
    SearchSuspension& suspension_;
    i18n::LanguageState& language_;

    QLineEdit* entryBox_;
    QLineEdit* maxResultsBox_;
    QLineEdit* previewTimeBox_;
    QPushButton* searchButton_;
    QPushButton* deleteButton_;
    QPushButton* closeButton_;
    std::array<std::pair<QRadioButton*, int>, 3> wordModes_;
    std::array<std::pair<QRadioButton*, int>, 3> resolutions_;
    QCheckBox* suspendBox_;
    QListWidget* savedQueries_;
    QLabel* sourceOutcomes_;
    QTimer* refresh_;
};

}  // namespace ui
