#pragma once
// The located-music list: the items of one saved search that the results
// dialog shows, at most 1000, in table order.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

constexpr size_t kLocatedMusicLimit = 1000;

// One item of the located-music list.
struct LocatedMusic {
    int id = 0;
    int length = 0;
    std::string title;
    std::string description;
    std::string musicId;
};

class LocatedMusicList {
public:
    // Fills the list with the valid items of the query for a view: every item in
    // the links view; in the preview and full views only those whose copy of that
    // kind is on the device. Returns how many items the list holds.
    size_t ListLocatedMusic(int queryId, int view);
    // A copy of entry index; nullopt when index is not 0 to count - 1.
    std::optional<LocatedMusic> GetMusicListEntry(int index) const;
    const std::vector<LocatedMusic>& entries() const { return entries_; }

private:
    std::vector<LocatedMusic> entries_;
};

}  // namespace ui
