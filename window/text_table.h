#pragma once
// The program's texts by string-table id: each slot starts with its English
// text from the string table, and a language's catalogue may replace it. The
// layers that use texts declare their slots (which ids, and whether a
// catalogue may set them); the program puts its table together from them.

#include <QString>

#include <map>
#include <span>

namespace window {

// A slot holds at most this many characters; longer texts are cut.
constexpr int kTextSlotLength = 99;

class TextTable {
public:
    // Adds slots for these ids, each filled from the string table (empty when
    // it has no entry); a catalogue may set them when catalogueMaySet.
    void addSlots(std::span<const int> ids, bool catalogueMaySet);
    // The text of a slot; empty for an id that has no slot.
    QString text(int id) const;
    // Sets a slot, cut to kTextSlotLength; false (nothing changes) for an id that has no slot.
    bool setText(int id, const QString& text);
    bool hasSlot(int id) const { return slots_.count(id) > 0; }
    // True for a slot that a catalogue's string-table line may set.
    bool catalogueMaySet(int id) const;

private:
    struct Slot {
        QString text;
        bool catalogueMaySet = false;
    };
    std::map<int, Slot> slots_;
};

}  // namespace window
