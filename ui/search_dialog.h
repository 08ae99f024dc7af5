#pragma once
// The search dialog: saved searches, their settings and the suspend switch.

namespace i18n {
struct LanguageState;
}
namespace window {
struct DialogFrame;
class TemplateDialog;
}  // namespace window

namespace ui {

// The dialog's template.
constexpr int kSearchDialog = 166;

struct SearchSettings;
struct UiState;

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

// Runs the search dialog without an owner: the main window stays usable.
void runSearchDialog(UiState& state, SearchSuspension& suspension, i18n::LanguageState& language,
                     const window::DialogFrame& frame);

// Rebuilds the saved-queries list of an open search dialog: one line per saved
// search and a blank last line; the selected position is selected again.
void refreshSavedQueries(window::TemplateDialog& dialog, const SearchSettings& settings);

}  // namespace ui
