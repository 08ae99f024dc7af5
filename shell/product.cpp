/*
 * Expands the three build macros into the strings that product.h declares.
 */
#include "shell/product.h"

namespace shell {

const char* const kMakerName = TUNESCOUT_MAKER_NAME;
const char* const kContactAddress = TUNESCOUT_CONTACT_ADDRESS;
const char* const kWebAddress = TUNESCOUT_WEB_ADDRESS;

}  // namespace shell
