/*
 * Keeps the program's one language state, built at the first call and shared by every caller after
 * that.
 */
#include "i18n/language_state.h"

namespace i18n {

LanguageState& languageState() {
    static LanguageState s;
    return s;
}

}  // namespace i18n
