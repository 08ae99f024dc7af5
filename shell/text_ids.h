#pragma once
// The program's own texts in the text table, and the table the program puts
// together from the texts of every layer.

#include "window/text_table.h"

namespace shell {

// The product's name: every window's caption, the name of the catalogues.
// A build-time text, which no catalogue changes.
constexpr int kProductNameText = 113;
// The question whether a new database goes on the storage card.
constexpr int kUseCardText = 123;
constexpr int kQuestionText = 124;

// Every text of the program, in English from the string table until a catalogue sets them.
window::TextTable programTexts();

}  // namespace shell
