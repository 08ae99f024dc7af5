#pragma once
// The states of the items one list shows, read again as often as the list
// asks: one statement reads the items' flags by Id and one the search's
// failure records, and files are looked at only where they may have changed
// (a filed copy when its folder changed, a download while one is being
// written or when the data folder changed). The list learns which of its rows
// changed, so it can leave the others alone.

#include "copies/copy_files.h"
#include "copies/item_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace copies {

// One item of a list: its Id, and the address and type its file names come from.
struct ListedItem {
    int id = 0;
    std::string musicId;
    std::string fileType;
};

class ItemStates {
public:
    // The items of a search in a view, in the list's order, each a link only
    // until the next update.
    void reset(int queryId, int view, std::vector<ListedItem> items);
    // Reads the states again. The rows whose state changed, in ascending
    // order; nullopt (and nothing changes) when the store cannot be read now.
    // An item hidden meanwhile is a link only.
    std::optional<std::vector<int>> update(std::int64_t nowMs);
    // The state of a row; a link only past the end.
    const ItemState& state(int row) const;
    // The row of the item with that Id, or -1.
    int rowOf(int itemId) const;
    int size() const { return static_cast<int>(rows_.size()); }

private:
    struct Row {
        ListedItem item;
        std::optional<ItemFiles> files;  // named once the item's domain is known
        ItemState state;
        // What the files said at the last look, and the flags they were read for.
        std::optional<ItemFileFacts> facts;
        int factsPreview = 0;
        int factsFull = 0;
    };
    // The folders whose changes make the rows look at their files again.
    struct Watches {
        FolderWatch data, preview, full;
    };
    // What the watches said at this update, and the copy folders read in one pass.
    struct FolderChanges {
        bool data = true;
        bool preview = true;
        bool full = true;
        std::optional<FolderListing> previewListing;
        std::optional<FolderListing> fullListing;
    };

    FolderChanges lookAtFolders(std::int64_t nowMs);
    ItemFileFacts fileFacts(Row& row, const store::ItemCopies& item, const FolderChanges& folders,
                            std::int64_t nowMs) const;

    std::vector<Row> rows_;
    std::optional<ItemFileNames> names_;
    std::optional<Watches> watches_;
    int queryId_ = -1;
    int view_ = 1;
};

}  // namespace copies
