#pragma once
// The program's texts by string-table id: English defaults from the string
// table, replaced by a language's catalogue.

#include <QString>

#include <array>
#include <map>

namespace window {

constexpr int kProductNameText = 113;
constexpr int kInformationText = 115;
constexpr int kFileNotAvailableText = 116;
constexpr int kHelpNotFoundText = 117;
constexpr int kErrorText = 118;
constexpr int kHelpFailedText = 119;
constexpr int kUseCardText = 123;
constexpr int kQuestionText = 124;
// The lead-in of the message shown when the online help cannot be opened.
constexpr int kOnlineHelpLeadInText = 125;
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

namespace detail {
template <size_t N>
constexpr std::array<int, N + kFailureReasonTextCount> withFailureReasons(const std::array<int, N>& ids) {
    std::array<int, N + kFailureReasonTextCount> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = ids[i];
    for (int k = 0; k < kFailureReasonTextCount; ++k)
        all[N + static_cast<size_t>(k)] = kFailureReasonText + k;
    return all;
}
}  // namespace detail

// Every slot of the table, and those a catalogue's string-table lines may set.
inline constexpr std::array kTextSlotIds = detail::withFailureReasons(std::array{
    kProductNameText, kInformationText, kFileNotAvailableText, kHelpNotFoundText, kErrorText, kHelpFailedText,
    kUseCardText, kQuestionText, kOnlineHelpLeadInText, kSaveFailedText, kTooManySearchesText,
    kLinkOnlyText, kCopyWantedText, kCopyRetrievingText, kCopyRetrievingPercentText, kCopyRetrievedText,
    kCopyMissingText, kCopyFailingText, kPreviewCopyText, kFullCopyText,
    kWebIndexSourceText, kArchiveSourceText, kOpenverseSourceText, kVideoSiteSourceText, kFoundStateText,
    kNothingFoundStateText, kRefusedStateText, kNoAnswerStateText, kCoolingDownStateText, kOffStateText,
    kNotSearchedYetText});
inline constexpr std::array kCatalogueTextIds = detail::withFailureReasons(std::array{
    kInformationText, kFileNotAvailableText, kHelpNotFoundText, kErrorText, kHelpFailedText, kUseCardText,
    kQuestionText, kSaveFailedText, kTooManySearchesText,
    kLinkOnlyText, kCopyWantedText, kCopyRetrievingText, kCopyRetrievingPercentText, kCopyRetrievedText,
    kCopyMissingText, kCopyFailingText, kPreviewCopyText, kFullCopyText,
    kWebIndexSourceText, kArchiveSourceText, kOpenverseSourceText, kVideoSiteSourceText, kFoundStateText,
    kNothingFoundStateText, kRefusedStateText, kNoAnswerStateText, kCoolingDownStateText, kOffStateText,
    kNotSearchedYetText});

// A slot holds at most this many characters; longer texts are cut.
constexpr int kTextSlotLength = 99;

class TextTable {
public:
    // Fills every slot from the string table; a slot without an entry stays empty.
    void loadDefaults();
    // The text of a slot; empty for an id that has no slot.
    QString text(int id) const;
    // Sets a slot, cut to kTextSlotLength; false (nothing changes) for an id that has no slot.
    bool setText(int id, const QString& text);
    static bool hasSlot(int id);

private:
    std::map<int, QString> slots_;
};

}  // namespace window
