#pragma once
// The texts of the language and help code in the text table, by string-table
// id; the message captions "Information" and "Error" serve every dialog.

namespace window {
class TextTable;
}

namespace i18n {

constexpr int kInformationText = 115;
constexpr int kFileNotAvailableText = 116;
constexpr int kHelpNotFoundText = 117;
constexpr int kErrorText = 118;
constexpr int kHelpFailedText = 119;
// The lead-in of the message shown when the online help cannot be opened; a
// build-time text, which no catalogue changes.
constexpr int kOnlineHelpLeadInText = 125;

// Adds these texts' slots to the program's table.
void addTextSlots(window::TextTable& texts);

}  // namespace i18n
