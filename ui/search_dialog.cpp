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
#include "window/template_dialog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

namespace ui {
namespace {

using namespace search_controls;

constexpr int kRefreshTimer = 1326;
constexpr int kFirstRefreshMs = 1000;
constexpr int kRefreshMs = 10000;
constexpr size_t kSearchWordsLimit = 1023;
constexpr int kSettingMin = 1;
constexpr int kSettingMax = 1000;
constexpr qint64 kNoSlot = -1;

constexpr std::array<std::pair<int, int>, 3> kWordModes{
    {{kAllWordsRadio, store::kAllWords}, {kAnyWordRadio, store::kAnyWord}, {kExactRadio, store::kExactPhrase}}};
constexpr std::array<std::pair<int, int>, 3> kResolutions{
    {{kLinksRadio, store::kLinks}, {kPreviewRadio, store::kPreview}, {kFullRadio, store::kFull}}};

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

// A message over the dialog, its text and caption from the text table.
void tell(window::TemplateDialog& dialog, const window::TextTable& texts, int text, int caption) {
    window::showMessage(&dialog, texts.text(text), texts.text(caption));
}

// A number box's value as saved: its leading decimal number (0 when there is
// none) brought into 1 to 1000.
int settingFromText(const QString& text) {
    std::string digits = text.toStdString();
    // Like the C runtime's reading of a number: a value beyond the range saturates.
    long long value = std::strtoll(digits.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, kSettingMin, kSettingMax));
}

class SearchDialog : public window::DialogProcedure {
public:
    SearchDialog(UiState& state, SearchSuspension& suspension, i18n::LanguageState& language)
        : state_(state), suspension_(suspension), language_(language) {}

    void initDialog(window::TemplateDialog& dialog) override {
        if (!installMenuBar(dialog, language_.menuId))
            return;
        dialog.markOpen();
        showSettings(dialog);
        refreshSavedQueries(dialog, state_.search);
        i18n::applyCatalogue(language_);
        SearchSettings& s = state_.search;
        // On the first opening the first search becomes the current query;
        // the entry box stays as it is until the user selects a line.
        if (dialog.listCount(kSavedQueries) > 1 && s.selectedPosition < 0) {
            s.selectedPosition = 0;
            s.selectedSlot = static_cast<int>(dialog.listData(kSavedQueries, 0));
            state_.currentQuery = querySlot(s.selectedSlot).id;
        }
        if (s.selectedPosition >= 0)
            dialog.listSetCurrent(kSavedQueries, s.selectedPosition);
        showSelectedOutcome(dialog);
        dialog.setChecked(kSuspendBox, suspension_.searchSuspended());
        // Workers started since it was set end now.
        suspension_.suspendSearch(suspension_.searchSuspended());
        dialog.startDialogTimer(kRefreshTimer, kFirstRefreshMs);
    }

    void command(window::TemplateDialog& dialog, int id, window::Notification what) override {
        if (closeOnCommand(dialog, id))
            return;
        switch (id) {
        case kSavedQueries:
            if (what == window::Notification::SelectionChanged) {
                selectLine(dialog);
                showSelectedOutcome(dialog);
            }
            break;
        case kSearchButton:
            search(dialog);
            showSelectedOutcome(dialog);
            break;
        case kDeleteButton:
            deleteSelected(dialog);
            showSelectedOutcome(dialog);
            break;
        case kSuspendBox:
            suspension_.suspendSearch(dialog.isChecked(kSuspendBox));
            break;
        default:
            // A radio button has changed its own mark; the group's first marked button wins.
            if (isChoice(kWordModes, id))
                state_.search.wordMode = checkedChoice(dialog, kWordModes).value_or(state_.search.wordMode);
            else if (isChoice(kResolutions, id))
                state_.search.resolution = checkedChoice(dialog, kResolutions).value_or(state_.search.resolution);
            break;
        }
    }

    void timer(window::TemplateDialog& dialog, int timerId) override {
        if (timerId != kRefreshTimer)
            return;
        dialog.stopDialogTimer(kRefreshTimer);
        refreshSavedQueries(dialog, state_.search);
        showSelectedOutcome(dialog);
        dialog.startDialogTimer(kRefreshTimer, kRefreshMs);
    }

private:
    // The outcome line under the list follows the selected search.
    void showSelectedOutcome(window::TemplateDialog& dialog) {
        showSourceOutcomes(dialog, state_.currentQuery, language_.texts);
    }

    void showSettings(window::TemplateDialog& dialog) {
        const SearchSettings& s = state_.search;
        showChoice(dialog, kWordModes, s.wordMode);
        showChoice(dialog, kResolutions, s.resolution);
        dialog.setControlText(kMaxResultsBox, QString::number(s.maxResults));
        dialog.setControlText(kPreviewTimeBox, QString::number(s.previewTime));
    }

    void selectLine(window::TemplateDialog& dialog) {
        SearchSettings& s = state_.search;
        int position = dialog.listCurrent(kSavedQueries);
        if (position == s.selectedPosition)
            return;
        s.selectedPosition = position;
        qint64 slot = position < 0 ? kNoSlot : dialog.listData(kSavedQueries, position);
        if (slot < 0 || slot >= store::kQueryListSize) {
            state_.currentQuery = -1;
            s.selectedSlot = -1;
            return;
        }
        s.selectedSlot = static_cast<int>(slot);
        store::QueryRecord record = querySlot(s.selectedSlot);
        dialog.setControlText(kEntryBox, QString::fromStdString(record.text));
        state_.currentQuery = record.id;
        s.wordMode = record.queryType;
        s.resolution = record.resolution;
        s.maxResults = record.maxResults;
        s.previewTime = record.previewTime;
        showSettings(dialog);
    }

    // Reads a number box into its setting and shows the value it became.
    void readSetting(window::TemplateDialog& dialog, int box, int& setting) {
        setting = settingFromText(dialog.controlText(box));
        dialog.setControlText(box, QString::number(setting));
    }

    void search(window::TemplateDialog& dialog) {
        dialog.setControlEnabled(kSearchButton, false);
        std::string words = searchWords(dialog.controlText(kEntryBox));
        if (hasWords(words)) {
            SearchSettings& s = state_.search;
            readSetting(dialog, kMaxResultsBox, s.maxResults);
            readSetting(dialog, kPreviewTimeBox, s.previewTime);
            save(dialog, words);
        }
        dialog.setControlEnabled(kSearchButton, true);
    }

    // Saves the search with the dialog's settings. A new search beyond the
    // list's 256 lines, or one the database does not take, is told in a
    // message; the words stay in the entry box either way.
    void save(window::TemplateDialog& dialog, const std::string& words) {
        const SearchSettings& s = state_.search;
        int id = -1, resolution = 0, maxResults = 0, previewTime = 0;
        bool known = store::FindQuery(words, s.wordMode, id, resolution, maxResults, previewTime) == 1;
        if (!known && store::CountQueries() >= store::kQueryListSize) {
            tell(dialog, language_.texts, kTooManySearchesText, i18n::kInformationText);
            return;
        }
        if (store::SaveQuery(words, s.wordMode, s.resolution, s.maxResults, s.previewTime, id) != 1) {
            tell(dialog, language_.texts, kSaveFailedText, i18n::kErrorText);
            return;
        }
        refreshSavedQueries(dialog, state_.search);
        // With no current search, the saved one becomes current, so the
        // results dialog shows what was just searched for.
        if (state_.currentQuery < 0)
            selectSearch(dialog, id);
    }

    // Selects the line of the search with that Id and makes it current.
    void selectSearch(window::TemplateDialog& dialog, int id) {
        for (int line = 0; line < dialog.listCount(kSavedQueries); ++line) {
            qint64 slot = dialog.listData(kSavedQueries, line);
            if (slot < 0 || querySlot(static_cast<int>(slot)).id != id)
                continue;
            SearchSettings& s = state_.search;
            s.selectedPosition = line;
            s.selectedSlot = static_cast<int>(slot);
            state_.currentQuery = id;
            dialog.listSetCurrent(kSavedQueries, line);
            return;
        }
    }

    // After a delete nothing is selected: the kept slot would name the next
    // search, and a second press would delete it with all its items.
    void deleteSelected(window::TemplateDialog& dialog) {
        dialog.setControlEnabled(kDeleteButton, false);
        SearchSettings& s = state_.search;
        if (s.selectedSlot >= 0 && store::DeleteQuery(querySlot(s.selectedSlot).id) == 1) {
            s.selectedPosition = -1;
            s.selectedSlot = -1;
            state_.currentQuery = -1;
            refreshSavedQueries(dialog, state_.search);
        }
        dialog.setControlEnabled(kDeleteButton, true);
    }

    UiState& state_;
    SearchSuspension& suspension_;
    i18n::LanguageState& language_;
};

}  // namespace

void refreshSavedQueries(window::TemplateDialog& dialog, const SearchSettings& settings) {
    WaitCursor wait;
    // Counted first, in one statement: while the database cannot be read (a
    // worker holds its lock) the list stays as it is until the next refresh.
    std::optional<std::map<int, int>> counts = store::CountValidMusicOfEveryQuery();
    if (!counts)
        return;
    dialog.listClear(kSavedQueries);
    if (!store::LoadQueryList(0))
        return;
    int lines = 0;
    for (int slot = 0; slot < store::kQueryListSize; ++slot) {
        store::QueryRecord record = querySlot(slot);
        if (record.text.empty())
            continue;
        auto count = counts->find(record.id);
        dialog.listAdd(kSavedQueries,
                       savedQueryLine(record.queryType, count == counts->end() ? 0 : count->second, record.text), slot);
        ++lines;
    }
    if (lines > 0)
        dialog.listAdd(kSavedQueries, QString(), kNoSlot);
    if (settings.selectedPosition >= 0)
        dialog.listSetCurrent(kSavedQueries, settings.selectedPosition);
}

void runSearchDialog(UiState& state, SearchSuspension& suspension, i18n::LanguageState& language,
                     const window::DialogFrame& frame) {
    SearchDialog procedure(state, suspension, language);
    window::runDialog(kSearchDialog, nullptr, frame, procedure);
}

}  // namespace ui
