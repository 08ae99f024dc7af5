#pragma once
// The texts of the search and results dialogs in the text table, by
// string-table id; a catalogue's string-table lines may set every one.

namespace window {
class TextTable;
}

namespace ui {

// The search dialog's messages: a search that could not be saved, and one more
// search than the list holds.
constexpr int kSaveFailedText = 126;
constexpr int kTooManySearchesText = 127;

// The results list's item states; %1 is the copy's name (kPreviewCopyText or
// kFullCopyText), then the per cent done, or the failures and the last reason.
constexpr int kLinkOnlyText = 130;
constexpr int kCopyWantedText = 131;
constexpr int kCopyRetrievingText = 132;
constexpr int kCopyRetrievingPercentText = 133;
constexpr int kCopyRetrievedText = 134;
constexpr int kCopyMissingText = 135;
constexpr int kCopyFailingText = 136;
constexpr int kPreviewCopyText = 137;
constexpr int kFullCopyText = 138;

// The search dialog's outcome line: the sources' names, the states of a
// source's last pass, and the line of a search no source has searched yet.
constexpr int kWebIndexSourceText = 140;
constexpr int kArchiveSourceText = 141;
constexpr int kOpenverseSourceText = 142;
constexpr int kVideoSiteSourceText = 143;
constexpr int kFoundStateText = 144;
constexpr int kNothingFoundStateText = 145;
constexpr int kRefusedStateText = 146;
constexpr int kNoAnswerStateText = 147;
constexpr int kCoolingDownStateText = 148;
constexpr int kOffStateText = 149;
constexpr int kNotSearchedYetText = 150;

// Why a copy's last try failed: the text of store::FailureCode c is
// kFailureReasonText + c, with %1 and %2 for the numbers it names.
constexpr int kFailureReasonText = 160;
constexpr int kFailureReasonTextCount = 20;

// Adds these texts' slots to the program's table.
void addTextSlots(window::TextTable& texts);

}  // namespace ui
