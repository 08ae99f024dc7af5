/*
 * Puts the whole program's text table together: its own slots first, the name fixed and the others
 * open to catalogues, then those of i18n and ui.
 */
#include "shell/text_ids.h"

#include "i18n/text_ids.h"
#include "ui/text_ids.h"

#include <array>

namespace shell {

window::TextTable programTexts() {
    static constexpr std::array kFixedTexts{kProductNameText};
    static constexpr std::array kCatalogueTexts{kUseCardText, kQuestionText};
    window::TextTable texts;
    texts.addSlots(kFixedTexts, false);
    texts.addSlots(kCatalogueTexts, true);
    i18n::addTextSlots(texts);
    ui::addTextSlots(texts);
    return texts;
}

}  // namespace shell
