#pragma once
// Text catalogues: a language's texts laid over the open windows, the menu and
// the text table.

#include <string>

class QWidget;

namespace i18n {

struct LanguageState;

// Reads the current catalogue and applies every line; true when a catalogue
// is current and could be opened. Every dialog calls it while it opens.
bool applyCatalogue(LanguageState& language);

// Looks for the catalogue of code: in the catalogue folder of the install
// folder, then under the program-files folder. Missing in both: a message over
// owner and false. Found and first set: the language's menu bar, catalogue and
// code become current and the catalogue is applied.
bool locateCatalogue(LanguageState& language, QWidget* owner, const std::string& code, bool first);

}  // namespace i18n
