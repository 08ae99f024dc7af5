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
#include "window/user_actions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>

namespace ui {
namespace {

using namespace results_controls;

constexpr int kRefreshMs = 1000;

// The title box shows the wrapped title's CR LF breaks as line breaks.
QString titleForBox(const std::string& title) {
    return QString::fromStdString(WrapText(title)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace

ResultsDialog* ResultsDialog::open(QWidget* owner, UiState& state, i18n::LanguageState& language,
                                   const window::DialogFrame& frame) {
    auto* dialog = window::makeFromTemplate<ResultsDialog>(kResultsDialog, [&](window::DialogTemplate t) {
        return new ResultsDialog(std::move(t), owner, frame, state, language);
    });
    if (!dialog)
        return nullptr;
    dialog->connectControls();
    dialog->setUp();
    dialog->show();
    return dialog;
}

ResultsDialog::ResultsDialog(window::DialogTemplate t, QWidget* owner, const window::DialogFrame& frame,
                             UiState& state, i18n::LanguageState& language)
    : TemplateDialog(std::move(t), owner, frame),
      state_(state),
      language_(language),
      locatedList_(find<QListView>(kLocatedList)),
      autoPlayBox_(find<QCheckBox>(kAutoPlayBox)),
      deleteButton_(find<QPushButton>(kDeleteButton)),
      closeButton_(find<QPushButton>(kCloseButton)),
      titleBox_(find<QPlainTextEdit>(kTitleBox)),
      lengthBox_(find<QLineEdit>(kLengthBox)),
      stateText_(find<QLabel>(kStateText)),
      views_{{{find<QRadioButton>(kLinksRadio), store::kLinks},
              {find<QRadioButton>(kPreviewRadio), store::kPreview},
              {find<QRadioButton>(kFullRadio), store::kFull}}},
      refresh_(new QTimer(this)) {
    refresh_->setSingleShot(true);
}

void ResultsDialog::connectControls() {
    using window::UserActions;
    connect(UserActions::of(autoPlayBox_), &UserActions::clicked, this,
            [this] { state_.results.autoPlay = autoPlayBox_->isChecked(); });
    connect(UserActions::of(deleteButton_), &UserActions::clicked, this, &ResultsDialog::deleteItem);
    connect(UserActions::of(closeButton_), &UserActions::clicked, this, [this] { closeToMainWindow(*this, kCloseButton); });
    for (const auto& [button, view] : views_)
        connect(UserActions::of(button), &UserActions::clicked, this, &ResultsDialog::viewChosen);
    connect(refresh_, &QTimer::timeout, this, &ResultsDialog::refreshTick);
}

void ResultsDialog::setUp() {
    if (!installMenuBar(*this, language_.menuId))
        return;
    markOpen();
    // The list box shows the located-music list of the run, which the user's
    // actions on it reach from now on.
    locatedList_ = setListModel(kLocatedList, &state_.locatedMusic);
    using window::UserActions;
    connect(UserActions::of(locatedList_), &UserActions::selectionChanged, this, &ResultsDialog::lineSelected);
    connect(UserActions::of(locatedList_), &UserActions::doubleClicked, this, &ResultsDialog::playSelected);
    ResultsState& r = state_.results;
    showChoice(views_, r.view);
    viewChosen();
    if (window::lineCount(locatedList_) > 1 && r.selectedPosition < 0) {
        r.selectedPosition = 0;
        r.lastListedQuery = state_.currentQuery;
    }
    if (r.selectedPosition >= 0)
        window::selectLine(locatedList_, r.selectedPosition);
    window::setCheckedQuietly(autoPlayBox_, r.autoPlay);
    i18n::applyCatalogue(language_);
    refresh_->start(window::scaledInterval(kRefreshMs));
}

void ResultsDialog::accept() { closeToMainWindow(*this, window::kOkCommand); }

void ResultsDialog::reject() { cancel(*this); }

// An empty list is looked at every second, so items appear as the workers
// deliver them; a list that shows items changes only with the query, the
// view or a delete. Meanwhile the lines' states follow the workers in place.
void ResultsDialog::refreshTick() {
    ResultsState& r = state_.results;
    int current = state_.currentQuery;
    if ((current != r.lastListedQuery && current >= 0) || window::lineCount(locatedList_) == 0) {
        refreshResults();
        r.lastListedQuery = current;
    } else {
        state_.locatedMusic.updateStates(copies::NowMs());
        showDetailsState();
    }
    refresh_->start(window::scaledInterval(kRefreshMs));
}

// A radio button has changed its own mark; the group's first marked button wins.
void ResultsDialog::viewChosen() {
    state_.results.view = checkedChoice(views_).value_or(state_.results.view);
    refreshResults();
}

void ResultsDialog::lineSelected() {
    ResultsState& r = state_.results;
    r.selectedPosition = r.deleteTarget = window::currentLine(locatedList_);
    if (std::optional<LocatedMusic> entry = state_.locatedMusic.GetMusicListEntry(r.selectedPosition)) {
        setText(titleBox_, titleForBox(entry->title));
        setText(lengthBox_, QString::number(entry->length));
        detailsItem_ = entry->id;
        showDetailsState();
    }
    if (r.view != store::kLinks)
        playSelected();
}

// The state in words of the item whose details are shown, under its length;
// nothing changes once the list no longer holds that item. Set only when it
// changed: a new text is announced to screen readers.
void ResultsDialog::showDetailsState() {
    int row = state_.locatedMusic.rowOf(detailsItem_);
    if (row < 0)
        return;
    QString words = state_.locatedMusic.stateText(row);
    if (stateText_->text() != words)
        setText(stateText_, words);
}

// Nothing plays while AutoPlay is off, and nothing in the Links view.
void ResultsDialog::playSelected() {
    const ResultsState& r = state_.results;
    if (r.selectedPosition < 0 || !r.autoPlay)
        return;
    if (std::optional<LocatedMusic> entry = state_.locatedMusic.GetMusicListEntry(r.selectedPosition))
        state_.playback.PlayMediaFile(r.view, entry->musicId, entry->description);
}

// Hides the item on the line selected last; its files stay on the device.
// A second press does nothing until a line is selected again, and neither
// does a press once a rebuilt list no longer shows that line selected.
void ResultsDialog::deleteItem() {
    ResultsState& r = state_.results;
    if (r.deleteTarget >= 0 && window::currentLine(locatedList_) == r.deleteTarget) {
        qint64 id = window::lineData(locatedList_, r.deleteTarget);
        if (store::InvalidateMusic(state_.currentQuery, static_cast<int>(id)) == 1)
            refreshResults();
    }
    r.deleteTarget = -1;
}

void ResultsDialog::refreshResults() {
    WaitCursor wait;
    LocatedMusicModel& model = state_.locatedMusic;
    if (model.ListLocatedMusic(state_.currentQuery, state_.results.view) > 0)
        model.updateStates(copies::NowMs());
}

}  // namespace ui
