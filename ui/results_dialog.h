#pragma once
// The results dialog: the items located for the current search.

#include "window/template_dialog.h"

#include <array>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace i18n {
struct LanguageState;
}

namespace ui {

struct UiState;

// The dialog's template.
constexpr int kResultsDialog = 168;

class ResultsDialog : public window::TemplateDialog {
    Q_OBJECT
public:
    // Opens the dialog over owner, which it blocks meanwhile (none: every
    // window stays usable), and returns at once: the dialog works on state and
    // speaks language until it ends. nullptr (with a warning line) when its
    // template is missing or lacks a control the dialog uses.
    static ResultsDialog* open(QWidget* owner, UiState& state, i18n::LanguageState& language,
                               const window::DialogFrame& frame);

    // Rebuilds the results list for the current query and the view: one line
    // per located item and a blank last line. It selects no line.
    void refreshResults();

    // The shell's OK closes the dialog to the main window; Cancel (Escape,
    // the window's close button) hides it.
    void accept() override;
    void reject() override;

private:
    ResultsDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame, UiState& state,
                  i18n::LanguageState& language);
    void connectControls();
    // The opening steps: menu bar, the located-music list, view, selection,
    // AutoPlay, catalogue, refresh timer.
    void setUp();

    void refreshTick();
    void viewChosen();
    void lineSelected();
    void playSelected();
    void deleteItem();
    void showDetailsState();

    UiState& state_;
    i18n::LanguageState& language_;

    QListView* locatedList_;
    QCheckBox* autoPlayBox_;
    QPushButton* deleteButton_;
    QPushButton* closeButton_;
    QPlainTextEdit* titleBox_;
    QLineEdit* lengthBox_;
    QLabel* stateText_;
    std::array<std::pair<QRadioButton*, int>, 3> views_;
    QTimer* refresh_;
    int detailsItem_ = -1;  // the item whose details the boxes show, or -1
};

}  // namespace ui
