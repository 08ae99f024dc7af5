#pragma once
// The maker details shown in the About dialog and the online help address;
// set at build time (CMake cache variables TUNESCOUT_MAKER_NAME,
// TUNESCOUT_CONTACT_ADDRESS, TUNESCOUT_WEB_ADDRESS).

namespace shell {

extern const char* const kMakerName;
extern const char* const kContactAddress;
extern const char* const kWebAddress;
// Follows the web address to give the online help page.
constexpr const char* kOnlineHelpPath = "/help/Tunescout/index.html";

}  // namespace shell
