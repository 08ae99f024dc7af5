#include "window/text_table.h"

#include "window/resources.h"

#include <algorithm>

namespace window {

bool TextTable::hasSlot(int id) {
    return std::find(kTextSlotIds.begin(), kTextSlotIds.end(), id) != kTextSlotIds.end();
}

void TextTable::loadDefaults() {
    slots_.clear();
    for (int id : kTextSlotIds)
        slots_[id] = loadString(id).value_or(QString()).left(kTextSlotLength);
}

QString TextTable::text(int id) const {
    auto it = slots_.find(id);
    return it == slots_.end() ? QString() : it->second;
}

bool TextTable::setText(int id, const QString& text) {
    if (!hasSlot(id))
        return false;
    slots_[id] = text.left(kTextSlotLength);
    return true;
}

}  // namespace window
