#pragma once
// One entry of the located-music list: an item of the saved search whose
// items the results dialog shows. The list itself is the results list's
// model (located_music_model.h), which holds at most 1000 entries.

#include <cstddef>
#include <string>

namespace ui {

constexpr size_t kLocatedMusicLimit = 1000;

struct LocatedMusic {
    int id = 0;
    int length = 0;
    std::string title;
    std::string description;
    std::string musicId;
};

}  // namespace ui
