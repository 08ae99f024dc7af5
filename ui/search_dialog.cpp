#include "ui/search_dialog.h"

#include "ui/control_ids.h"
#include "ui/dialog_steps.h"
#include "ui/source_outcome_view.h"
#include "ui/text_ids.h"
#include "ui/ui_state.h"

#include "i18n/catalogue.h"
#include "i18n/language_state.h"
#include "i18n/text_ids.h"
#include "platform/format.h"
#include "store/database.h"
#include "store/music_records.h"
#include "store/query_records.h"
#include "window/message_box.h"
#include "window/user_actions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

namespace ui {
namespace {

using namespace search_controls;

constexpr int kFirstRefreshMs = 1000;
constexpr int kRefreshMs = 10000;
constexpr size_t kSearchWordsLimit = 1023;
constexpr int kSettingMin = 1;
constexpr int kSettingMax = 1000;
constexpr qint64 kNoSlot = -1;

// A copy of one slot of the query list.
store::QueryRecord querySlot(int slot) {
    store::QueryList& list = store::TheQueryList();
    std::lock_guard lock(list.lock);
    return list.slots[static_cast<size_t>(slot)];
}

// The saved-queries line of a search: "All   (12) : blue moon".
QString savedQueryLine(int wordMode, int validItems, const std::string& text) {
    const char* label = wordMode == store::kAllWords ? "All  " : wordMode == store::kAnyWord ? "Any  " : "Exact";
    return QString::fromStdString(platform::format("%s (%d) : %s", label, validItems, text.c_str()));
}

// What the entry box saves: lower case, UTF-8, at most 1023 bytes cut at a
// character boundary.
std::string searchWords(const QString& entry) {
    std::string words = entry.toLower().toStdString();
    if (words.size() <= kSearchWordsLimit)
        return words;
    size_t cut = kSearchWordsLimit;
    while (cut > 0 && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80)
        --cut;
    return words.substr(0, cut);
}

// Words that clean to blanks alone (spaces, single quotes) are no search.
bool hasWords(const std::string& words) {
    return store::CleanText(words).find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

// A number box's value as saved: its leading decimal number (0 when there is
// none) brought into 1 to 1000.
int settingFromText(const QString& text) {
    std::string digits = text.toStdString();
    // Like the C runtime's reading of a number: a value beyond the range saturates.
    long long value = std::strtoll(digits.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, kSettingMin, kSettingMax));
}

}  // namespace

SearchDialog* SearchDialog::open(UiState& state, SearchSuspension& suspension, i18n::LanguageState& language,
                                 const window::DialogFrame& frame) {
    auto* dialog = window::makeFromTemplate<SearchDialog>(kSearchDialog, [&](window::DialogTemplate t) {
        return new SearchDialog(std::move(t), frame, state, suspension, language);
    });
    if (!dialog)
        return nullptr;
    dialog->connectControls();
    dialog->setUp();
    dialog->show();
    return dialog;
}

SearchDialog::SearchDialog(window::DialogTemplate t, const window::DialogFrame& frame, UiState& state,
                           SearchSuspension& suspension, i18n::LanguageState& language)
    : TemplateDialog(std::move(t), nullptr, frame),
      state_(state),
      suspension_(suspension),
      language_(language),
      entryBox_(find<QLineEdit>(kEntryBox)),
      maxResultsBox_(find<QLineEdit>(kMaxResultsBox)),
      previewTimeBox_(find<QLineEdit>(kPreviewTimeBox)),
      searchButton_(find<QPushButton>(kSearchButton)),
      deleteButton_(find<QPushButton>(kDeleteButton)),
      closeButton_(find<QPushButton>(kCloseButton)),
      wordModes_{{{find<QRadioButton>(kAllWordsRadio), store::kAllWords},
                  {find<QRadioButton>(kAnyWordRadio), store::kAnyWord},
                  {find<QRadioButton>(kExactRadio), store::kExactPhrase}}},
      resolutions_{{{find<QRadioButton>(kLinksRadio), store::kLinks},
                    {find<QRadioButton>(kPreviewRadio), store::kPreview},
                    {find<QRadioButton>(kFullRadio), store::kFull}}},
      suspendBox_(find<QCheckBox>(kSuspendBox)),
      savedQueries_(find<QListWidget>(kSavedQueries)),
      sourceOutcomes_(find<QLabel>(kSourceOutcomes)),
      refresh_(new QTimer(this)) {
    refresh_->setSingleShot(true);
}

void SearchDialog::connectControls() {
    using window::UserActions;
    connect(UserActions::of(savedQueries_), &UserActions::selectionChanged, this, &SearchDialog::lineSelected);
    connect(UserActions::of(searchButton_), &UserActions::clicked, this, &SearchDialog::search);
    connect(UserActions::of(deleteButton_), &UserActions::clicked, this, &SearchDialog::deleteSelected);
    connect(UserActions::of(closeButton_), &UserActions::clicked, this, [this] { closeToMainWindow(*this, kCloseButton); });
    connect(UserActions::of(suspendBox_), &UserActions::clicked, this, &SearchDialog::suspendChosen);
    for (const auto& [button, mode] : wordModes_)
        connect(UserActions::of(button), &UserActions::clicked, this, &SearchDialog::wordModeChosen);
    for (const auto& [button, resolution] : resolutions_)
        connect(UserActions::of(button), &UserActions::clicked, this, &SearchDialog::resolutionChosen);
    connect(refresh_, &QTimer::timeout, this, &SearchDialog::refreshTick);
}

void SearchDialog::setUp() {
    if (!installMenuBar(*this, language_.menuId))
        return;
    markOpen();
    showSettings();
    refreshSavedQueries();
    i18n::applyCatalogue(language_);
    SearchSettings& s = state_.search;
    // On the first opening the first search becomes the current query;
    // the entry box stays as it is until the user selects a line.
    if (window::lineCount(savedQueries_) > 1 && s.selectedPosition < 0) {
        s.selectedPosition = 0;
        s.selectedSlot = static_cast<int>(window::lineData(savedQueries_, 0));
        state_.currentQuery = querySlot(s.selectedSlot).id;
    }
    if (s.selectedPosition >= 0)
        window::selectLine(savedQueries_, s.selectedPosition);
    showSelectedOutcome();
    window::setCheckedQuietly(suspendBox_, suspension_.searchSuspended());
    // Workers started since it was set end now.
    suspension_.suspendSearch(suspension_.searchSuspended());
    refresh_->start(window::scaledInterval(kFirstRefreshMs));
}

void SearchDialog::accept() { closeToMainWindow(*this, window::kOkCommand); }

void SearchDialog::reject() { cancel(*this); }

// The list is rebuilt one second after the dialog opens and every ten seconds
// after that, so the counts follow the query worker.
void SearchDialog::refreshTick() {
    refreshSavedQueries();
    showSelectedOutcome();
    refresh_->start(window::scaledInterval(kRefreshMs));
}

void SearchDialog::lineSelected() {
    SearchSettings& s = state_.search;
    int position = window::currentLine(savedQueries_);
    if (position != s.selectedPosition) {
        s.selectedPosition = position;
        qint64 slot = position < 0 ? kNoSlot : window::lineData(savedQueries_, position);
        if (slot < 0 || slot >= store::kQueryListSize) {
            state_.currentQuery = -1;
            s.selectedSlot = -1;
        } else {
            s.selectedSlot = static_cast<int>(slot);
            store::QueryRecord record = querySlot(s.selectedSlot);
            setText(entryBox_, QString::fromStdString(record.text));
            state_.currentQuery = record.id;
            s.wordMode = record.queryType;
            s.resolution = record.resolution;
            s.maxResults = record.maxResults;
            s.previewTime = record.previewTime;
            showSettings();
        }
    }
    // The outcome line under the list follows the selected search.
    showSelectedOutcome();
}

// A radio button has changed its own mark; the group's first marked button wins.
void SearchDialog::wordModeChosen() { state_.search.wordMode = checkedChoice(wordModes_).value_or(state_.search.wordMode); }

void SearchDialog::resolutionChosen() {
    state_.search.resolution = checkedChoice(resolutions_).value_or(state_.search.resolution);
}

void SearchDialog::suspendChosen() { suspension_.suspendSearch(suspendBox_->isChecked()); }

void SearchDialog::showSelectedOutcome() {
    // While the outcomes cannot be read, the line stays as it was; it is set
    // only when it changed, as a new text is announced to screen readers.
    std::optional<QString> line = sourceOutcomeLine(state_.currentQuery, language_.texts);
    if (line && *line != sourceOutcomes_->text())
        setText(sourceOutcomes_, *line);
}

void SearchDialog::showSettings() {
    const SearchSettings& s = state_.search;
    showChoice(wordModes_, s.wordMode);
    showChoice(resolutions_, s.resolution);
    setText(maxResultsBox_, QString::number(s.maxResults));
    setText(previewTimeBox_, QString::number(s.previewTime));
}

// Reads a number box into its setting and shows the value it became.
void SearchDialog::readSetting(QLineEdit* box, int& setting) {
    setting = settingFromText(box->text());
    setText(box, QString::number(setting));
}

void SearchDialog::search() {
    searchButton_->setEnabled(false);
    std::string words = searchWords(entryBox_->text());
    if (hasWords(words)) {
        SearchSettings& s = state_.search;
        readSetting(maxResultsBox_, s.maxResults);
        readSetting(previewTimeBox_, s.previewTime);
        save(words);
    }
    searchButton_->setEnabled(true);
    showSelectedOutcome();
}

// Saves the search with the dialog's settings. A new search beyond the list's
// 256 lines, or one the database does not take, is told in a message; the
// words stay in the entry box either way.
void SearchDialog::save(const std::string& words) {
    const SearchSettings& s = state_.search;
    int id = -1, resolution = 0, maxResults = 0, previewTime = 0;
    bool known = store::FindQuery(words, s.wordMode, id, resolution, maxResults, previewTime) == 1;
    if (!known && store::CountQueries() >= store::kQueryListSize) {
        tell(kTooManySearchesText, i18n::kInformationText);
        return;
    }
    if (store::SaveQuery(words, s.wordMode, s.resolution, s.maxResults, s.previewTime, id) != 1) {
        tell(kSaveFailedText, i18n::kErrorText);
        return;
    }
    refreshSavedQueries();
    // With no current search, the saved one becomes current, so the results
    // dialog shows what was just searched for.
    if (state_.currentQuery < 0)
        selectSearch(id);
}

// A message over the dialog, its text and caption from the text table.
void SearchDialog::tell(int text, int caption) {
    window::showMessage(this, language_.texts.text(text), language_.texts.text(caption));
}

// Selects the line of the search with that Id and makes it current.
void SearchDialog::selectSearch(int id) {
    for (int line = 0; line < window::lineCount(savedQueries_); ++line) {
        qint64 slot = window::lineData(savedQueries_, line);
        if (slot < 0 || querySlot(static_cast<int>(slot)).id != id)
            continue;
        SearchSettings& s = state_.search;
        s.selectedPosition = line;
        s.selectedSlot = static_cast<int>(slot);
        state_.currentQuery = id;
        window::selectLine(savedQueries_, line);
        return;
    }
}

// After a delete nothing is selected: the kept slot would name the next
// search, and a second press would delete it with all its items.
void SearchDialog::deleteSelected() {
    deleteButton_->setEnabled(false);
    SearchSettings& s = state_.search;
    if (s.selectedSlot >= 0 && store::DeleteQuery(querySlot(s.selectedSlot).id) == 1) {
        s.selectedPosition = -1;
        s.selectedSlot = -1;
        state_.currentQuery = -1;
        refreshSavedQueries();
    }
    deleteButton_->setEnabled(true);
    showSelectedOutcome();
}

void SearchDialog::refreshSavedQueries() {
    WaitCursor wait;
    // Counted first, in one statement: while the database cannot be read (a
    // worker holds its lock) the list stays as it is until the next refresh.
    std::optional<std::map<int, int>> counts = store::CountValidMusicOfEveryQuery();
    if (!counts)
        return;
    window::clearLines(savedQueries_);
    if (!store::LoadQueryList(0))
        return;
    int lines = 0;
    for (int slot = 0; slot < store::kQueryListSize; ++slot) {
        store::QueryRecord record = querySlot(slot);
        if (record.text.empty())
            continue;
        auto count = counts->find(record.id);
        window::addLine(savedQueries_,
                        savedQueryLine(record.queryType, count == counts->end() ? 0 : count->second, record.text),
                        slot);
        ++lines;
    }
    if (lines > 0)
        window::addLine(savedQueries_, QString(), kNoSlot);
    if (state_.search.selectedPosition >= 0)
        window::selectLine(savedQueries_, state_.search.selectedPosition);
}

}  // namespace ui
