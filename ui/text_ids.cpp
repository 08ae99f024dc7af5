/*
 * Registers the dialogs' texts with the text table in two batches: a hand-kept list of ids and a
 * consecutive run of failure reasons.
 */
#include "ui/text_ids.h"

#include "window/text_table.h"

#include "store/retrieval_attempts.h"

#include <array>
#include <numeric>

namespace ui {

static_assert(kFailureReasonTextCount == store::kFailureCodeCount, "every failure code has its text");

void addTextSlots(window::TextTable& texts) {
    // A new text constant needs its entry here too, or this function adds no slot for it.
    static constexpr std::array kTexts{
        kSaveFailedText,       kTooManySearchesText,   kLinkOnlyText,          kCopyWantedText,
        kCopyRetrievingText,   kCopyRetrievingPercentText, kCopyRetrievedText, kCopyMissingText,
        kCopyFailingText,      kPreviewCopyText,       kFullCopyText,          kWebIndexSourceText,
        kArchiveSourceText,    kOpenverseSourceText,   kVideoSiteSourceText,   kFoundStateText,
        kNothingFoundStateText, kRefusedStateText,     kNoAnswerStateText,     kCoolingDownStateText,
        kOffStateText,         kNotSearchedYetText};
    texts.addSlots(kTexts, true);
    std::array<int, kFailureReasonTextCount> reasons{};
    // Fills in 160, 161 and so on to 179, so failure code 3 gets slot 163.
    std::iota(reasons.begin(), reasons.end(), kFailureReasonText);
    texts.addSlots(reasons, true);
}

}  // namespace ui
