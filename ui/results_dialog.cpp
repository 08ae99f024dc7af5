#include "ui/results_dialog.h"

#include "ui/control_ids.h"
#include "ui/dialog_steps.h"
#include "ui/located_music_model.h"
#include "ui/playback.h"
#include "ui/text_wrap.h"
#include "ui/ui_state.h"

#include "copies/copy_files.h"
#include "i18n/catalogue.h"
#include "i18n/language_state.h"
#include "store/music_records.h"
#include "store/query_records.h"
#include "window/template_dialog.h"

#include <QListView>

#include <array>

namespace ui {
namespace {

using namespace results_controls;

constexpr int kRefreshTimer = 1329;
constexpr int kRefreshMs = 1000;

constexpr std::array<std::pair<int, int>, 3> kViews{
    {{kLinksRadio, store::kLinks}, {kPreviewRadio, store::kPreview}, {kFullRadio, store::kFull}}};

// The located-music list of the run, shown by the dialog's list box.
LocatedMusicModel& locatedModel(window::TemplateDialog& dialog, UiState& state) {
    QListView* list = dialog.listView(kLocatedList);
    if (list && list->model() != &state.locatedMusic)
        dialog.setListModel(kLocatedList, &state.locatedMusic);
    return state.locatedMusic;
}

// The state in words of the item whose details are shown, under its length;
// nothing changes once the list no longer holds that item.
void showDetailsState(window::TemplateDialog& dialog, const LocatedMusicModel& model, int itemId) {
    int row = model.rowOf(itemId);
    if (row < 0)
        return;
    // Set only when it changed: a new text is announced to screen readers.
    QString words = model.stateText(row);
    if (dialog.controlText(kStateText) != words)
        dialog.setControlText(kStateText, words);
}

// The title box shows the wrapped title's CR LF breaks as line breaks.
QString titleForBox(const std::string& title) {
    return QString::fromStdString(WrapText(title)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

class ResultsDialog : public window::DialogProcedure {
public:
    ResultsDialog(UiState& state, i18n::LanguageState& language) : state_(state), language_(language) {}

    void initDialog(window::TemplateDialog& dialog) override {
        if (!installMenuBar(dialog, language_.menuId))
            return;
        dialog.markOpen();
        ResultsState& r = state_.results;
        showChoice(dialog, kViews, r.view);
        readView(dialog);
        if (dialog.listCount(kLocatedList) > 1 && r.selectedPosition < 0) {
            r.selectedPosition = 0;
            r.lastListedQuery = state_.currentQuery;
        }
        if (r.selectedPosition >= 0)
            dialog.listSetCurrent(kLocatedList, r.selectedPosition);
        dialog.setChecked(kAutoPlayBox, r.autoPlay);
        i18n::applyCatalogue(language_);
        dialog.startDialogTimer(kRefreshTimer, kRefreshMs);
    }

    void command(window::TemplateDialog& dialog, int id, window::Notification what) override {
        if (closeOnCommand(dialog, id))
            return;
        switch (id) {
        case kLocatedList:
            if (what == window::Notification::SelectionChanged)
                selectLine(dialog);
            else if (what == window::Notification::DoubleClicked)
                playSelected();
            break;
        case kAutoPlayBox:
            state_.results.autoPlay = dialog.isChecked(kAutoPlayBox);
            break;
        case kDeleteButton:
            deleteItem(dialog);
            break;
        default:
            if (isChoice(kViews, id))
                readView(dialog);
            break;
        }
    }

    // An empty list is looked at every second, so items appear as the workers
    // deliver them; a list that shows items changes only with the query, the
    // view or a delete.
    void timer(window::TemplateDialog& dialog, int timerId) override {
        if (timerId != kRefreshTimer)
            return;
        dialog.stopDialogTimer(kRefreshTimer);
        ResultsState& r = state_.results;
        int current = state_.currentQuery;
        if ((current != r.lastListedQuery && current >= 0) || dialog.listCount(kLocatedList) == 0) {
            refreshResults(dialog, state_);
            r.lastListedQuery = current;
        } else {
            // The lines stay; only the states that changed are shown again.
            state_.locatedMusic.updateStates(copies::NowMs());
            showDetailsState(dialog, state_.locatedMusic, detailsItem_);
        }
        dialog.startDialogTimer(kRefreshTimer, kRefreshMs);
    }

private:
    void readView(window::TemplateDialog& dialog) {
        state_.results.view = checkedChoice(dialog, kViews).value_or(state_.results.view);
        refreshResults(dialog, state_);
    }

    void selectLine(window::TemplateDialog& dialog) {
        ResultsState& r = state_.results;
        r.selectedPosition = r.deleteTarget = dialog.listCurrent(kLocatedList);
        if (std::optional<LocatedMusic> entry = state_.locatedMusic.GetMusicListEntry(r.selectedPosition)) {
            dialog.setControlText(kTitleBox, titleForBox(entry->title));
            dialog.setControlText(kLengthBox, QString::number(entry->length));
            detailsItem_ = entry->id;
            showDetailsState(dialog, state_.locatedMusic, detailsItem_);
        }
        if (r.view != store::kLinks)
            playSelected();
    }

    // Nothing plays while AutoPlay is off, and nothing in the Links view.
    void playSelected() {
        const ResultsState& r = state_.results;
        if (r.selectedPosition < 0 || !r.autoPlay)
            return;
        if (std::optional<LocatedMusic> entry = state_.locatedMusic.GetMusicListEntry(r.selectedPosition))
            state_.playback.PlayMediaFile(r.view, entry->musicId, entry->description);
    }

    // Hides the item on the line selected last; its files stay on the device.
    // A second press does nothing until a line is selected again, and neither
    // does a press once a rebuilt list no longer shows that line selected.
    void deleteItem(window::TemplateDialog& dialog) {
        ResultsState& r = state_.results;
        if (r.deleteTarget >= 0 && dialog.listCurrent(kLocatedList) == r.deleteTarget) {
            qint64 id = dialog.listData(kLocatedList, r.deleteTarget);
            if (store::InvalidateMusic(state_.currentQuery, static_cast<int>(id)) == 1)
                refreshResults(dialog, state_);
        }
        r.deleteTarget = -1;
    }

    UiState& state_;
    i18n::LanguageState& language_;
    int detailsItem_ = -1;  // the item whose details the boxes show, or -1
};

}  // namespace

void refreshResults(window::TemplateDialog& dialog, UiState& state) {
    WaitCursor wait;
    LocatedMusicModel& model = locatedModel(dialog, state);
    if (model.ListLocatedMusic(state.currentQuery, state.results.view) > 0)
        model.updateStates(copies::NowMs());
}

void runResultsDialog(QWidget* owner, UiState& state, i18n::LanguageState& language, const window::DialogFrame& frame) {
    ResultsDialog procedure(state, language);
    window::runDialog(kResultsDialog, owner, frame, procedure);
}

}  // namespace ui
