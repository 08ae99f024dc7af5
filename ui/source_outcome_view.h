#pragma once
// The search dialog's outcome line: how each source's last pass over the
// selected search ended, in the words of the text table (and so of the
// current catalogue).

#include "store/source_outcomes.h"

#include <QString>

#include <optional>

namespace window {
class TextTable;
}

namespace ui {

// The words of the line from the text table, as a catalogue left them; they
// read the table as long as it lives.
store::SourceTexts sourceTextsOf(const window::TextTable& texts);

// The line for a search: empty for no search (queryId < 0), the "not searched
// yet" text for a search without outcomes, nullopt when the outcomes cannot be
// read now.
std::optional<QString> sourceOutcomeLine(int queryId, const window::TextTable& texts);

}  // namespace ui
