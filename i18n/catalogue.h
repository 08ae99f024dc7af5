#pragma once
// Text catalogues: a language's texts laid over the open windows, the menu and
// the text table.

namespace i18n {

// Reads the current catalogue and applies every line; true when a catalogue
// is current and could be opened.
bool applyCatalogue();

}  // namespace i18n
