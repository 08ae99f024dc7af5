#pragma once
// The main window's menu bar follows the language: English has the program's
// menu 116, every other language its own menu resource.

#include <string_view>

namespace i18n {

struct LanguageState;

// The menu resource of a language: 116 for English, its language menu id + 1
// otherwise; 0 when no language has that code.
int menuResourceFor(std::string_view code);

// Gives the main window the menu bar of the language. False, and nothing
// changes, when that menu is already current, the code is not a language's,
// there is no main window or its menu resource is missing.
bool switchMenuBar(LanguageState& language, std::string_view code);

}  // namespace i18n
