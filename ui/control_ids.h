#pragma once
// The controls of the search dialog (166) and the results dialog (168) by the
// ids of their templates, as the dialogs, the text catalogues and the tests
// address them.

namespace ui {

constexpr int kCloseButton = 1034;  // in both dialogs

namespace search_controls {
constexpr int kEntryBox = 1100;
constexpr int kMaxResultsBox = 1110;
constexpr int kPreviewTimeBox = 1117;
constexpr int kSearchButton = 1105;
constexpr int kDeleteButton = 1109;
constexpr int kAllWordsRadio = 1106;
constexpr int kAnyWordRadio = 1107;
constexpr int kExactRadio = 1108;
constexpr int kLinksRadio = 1101;
constexpr int kPreviewRadio = 1102;
constexpr int kFullRadio = 1103;
constexpr int kSuspendBox = 1122;
constexpr int kSavedQueries = 1098;
// Under the list: how each source's last pass over the selected search ended.
constexpr int kSourceOutcomes = 1123;
}  // namespace search_controls

namespace results_controls {
constexpr int kLocatedList = 40048;
constexpr int kAutoPlayBox = 1122;
constexpr int kDeleteButton = 1113;
constexpr int kTitleBox = 1114;
constexpr int kLengthBox = 1117;
constexpr int kStateText = 1124;  // the selected item's state in words
constexpr int kLinksRadio = 1118;
constexpr int kPreviewRadio = 1120;
constexpr int kFullRadio = 1121;
}  // namespace results_controls

}  // namespace ui
