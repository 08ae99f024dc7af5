#pragma once
// The located-music list: the items of one saved search that the results
// dialog shows, at most 1000, in table order.

#include "ui/ui_state.h"

#include <optional>

namespace ui {

constexpr size_t kLocatedMusicLimit = 1000;

// Fills the list with the valid items of the query for a view: every item in
// view 1; in views 2 and 3 only those whose copy of that kind is on the device.
// Returns how many items the list holds.
size_t ListLocatedMusic(int queryId, int view);

// A copy of entry index; nullopt when index is not 0 to count - 1.
std::optional<LocatedMusic> GetMusicListEntry(int index);

}  // namespace ui
