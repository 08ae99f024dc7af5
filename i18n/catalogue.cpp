#include "i18n/catalogue.h"

namespace i18n {

// No catalogue can be made current yet: the built-in English texts stay.
bool applyCatalogue() { return false; }

}  // namespace i18n
