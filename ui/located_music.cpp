/*
 * Rebuilds a capped in-memory list from the rows the store reports for a query and hands out
 * copies of its entries by index. In every view but links, a row enters only when its file is
 * found on the device. Each listing clears the previous one first, so an index holds only until
 * the next listing.
 */
#include "ui/located_music.h"

#include "ui/media_folder.h"

#include "store/music_records.h"
#include "store/query_records.h"

#include <new>

namespace ui {

size_t LocatedMusicList::ListLocatedMusic(int queryId, int view) {
    std::vector<LocatedMusic>& list = entries_;
    list.clear();
    std::optional<MediaFolder> folder;
    if (view != store::kLinks)
        folder.emplace(view);
    store::ListMusicOfQuery(queryId, view, [&](const store::MusicRow& row) {
        // Skipped rows do not count towards the limit, since only a push grows the list.
        if (list.size() >= kLocatedMusicLimit)
            return store::RowAction::End;
        if (folder) {
            std::optional<MediaFile> copy = folder->locate(row.musicId, row.description);
            if (!copy || !copy->exists)
                return store::RowAction::Skip;
        }
        try {
            list.push_back(LocatedMusic{row.id, row.length, row.title, row.description, row.musicId});
        } catch (const std::bad_alloc&) {
            // The items listed so far stay.
            return store::RowAction::End;
        }
        return store::RowAction::Accept;
    });
    return list.size();
}

std::optional<LocatedMusic> LocatedMusicList::GetMusicListEntry(int index) const {
    const std::vector<LocatedMusic>& list = entries_;
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return std::nullopt;
    return list[static_cast<size_t>(index)];
}

}  // namespace ui
