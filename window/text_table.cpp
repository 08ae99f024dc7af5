/*
 * Keeps texts in a map by id, filled through loadString(). addSlots() has to come first, because
 * setText() changes existing slots and never creates one.
 */
#include "window/text_table.h"

#include "window/resources.h"

namespace window {

// Adding an id again resets its text and its flag, undoing an earlier setText().
void TextTable::addSlots(std::span<const int> ids, bool catalogueMaySet) {
    for (int id : ids)
        slots_[id] = Slot{loadString(id).value_or(QString()).left(kTextSlotLength), catalogueMaySet};
}

QString TextTable::text(int id) const {
    auto it = slots_.find(id);
    return it == slots_.end() ? QString() : it->second.text;
}

bool TextTable::setText(int id, const QString& text) {
    auto it = slots_.find(id);
    if (it == slots_.end())
        return false;
    it->second.text = text.left(kTextSlotLength);
    return true;
}

bool TextTable::catalogueMaySet(int id) const {
    auto it = slots_.find(id);
    return it != slots_.end() && it->second.catalogueMaySet;
}

}  // namespace window
