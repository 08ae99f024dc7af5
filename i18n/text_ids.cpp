/*
 * Adds the language and help texts to the text table in two groups, the flag parting those a
 * catalogue may change from the fixed lead-in.
 */
#include "i18n/text_ids.h"

#include "window/text_table.h"

#include <array>

namespace i18n {

void addTextSlots(window::TextTable& texts) {
    static constexpr std::array kCatalogueTexts{kInformationText, kFileNotAvailableText, kHelpNotFoundText,
                                                kErrorText, kHelpFailedText};
    static constexpr std::array kFixedTexts{kOnlineHelpLeadInText};
    texts.addSlots(kCatalogueTexts, true);
    texts.addSlots(kFixedTexts, false);
}

}  // namespace i18n
