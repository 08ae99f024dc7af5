#include "copies/item_states.h"

#include "store/item_copies.h"
#include "store/query_kinds.h"

#include <algorithm>
#include <map>

namespace copies {
namespace {

// A folder entry read costs a small part of a look at one file: up to this
// many entries per listed line, reading the folder is the cheaper way.
constexpr std::size_t kListingPerLine = 8;

const ItemState kLinkOnly{};

}  // namespace

void ItemStates::reset(int queryId, int view, std::vector<ListedItem> items) {
    queryId_ = queryId;
    view_ = view;
    rows_.clear();
    rows_.reserve(items.size());
    for (ListedItem& item : items)
        rows_.push_back(Row{std::move(item), std::nullopt, {}, std::nullopt, 0, 0});
}

std::optional<std::vector<int>> ItemStates::update(std::int64_t nowMs) {
    std::vector<int> changed;
    if (rows_.empty())
        return changed;
    std::vector<int> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_)
        ids.push_back(row.item.id);
    std::optional<std::map<int, store::ItemCopies>> copies = store::ListItemCopies(queryId_, ids);
    if (!copies)
        return std::nullopt;
    FolderChanges folders = lookAtFolders(nowMs);
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        ItemState state;  // an item hidden meanwhile is a link only until the list is rebuilt
        auto found = copies->find(row.item.id);
        if (found != copies->end()) {
            const store::ItemCopies& item = found->second;
            if (!row.files)
                row.files = names_->filesOf(item.domain, row.item.musicId, row.item.fileType);
            state = ComputeItemState(view_, item, fileFacts(row, item, folders, nowMs));
        }
        if (state == row.state)
            continue;
        row.state = std::move(state);
        changed.push_back(static_cast<int>(i));
    }
    return changed;
}

ItemStates::FolderChanges ItemStates::lookAtFolders(std::int64_t nowMs) {
    if (!names_) {
        names_.emplace();
        watches_.emplace(Watches{FolderWatch(names_->dataFolder()), FolderWatch(names_->copyFolder(store::kPreview)),
                                 FolderWatch(names_->copyFolder(store::kFull))});
    }
    FolderChanges folders;
    folders.data = watches_->data.changed(nowMs);
    folders.preview = watches_->preview.changed(nowMs);
    folders.full = watches_->full.changed(nowMs);
    // A changed folder is read once where that is cheaper than a look at each listed copy.
    std::size_t most = kListingPerLine * rows_.size();
    if (folders.preview)
        folders.previewListing = ListFolder(names_->copyFolder(store::kPreview), most);
    if (folders.full)
        folders.fullListing = ListFolder(names_->copyFolder(store::kFull), most);
    return folders;
}

// The files are looked at again only where they may have changed: new flags,
// a copy's folder that changed, or a download going on or perhaps begun.
ItemFileFacts ItemStates::fileFacts(Row& row, const store::ItemCopies& item, const FolderChanges& folders,
                                    std::int64_t nowMs) const {
    bool wanted = item.preview == store::kWanted || item.full == store::kWanted;
    bool downloading = row.facts && (row.facts->previewDownloadBytes || row.facts->fullDownloadBytes);
    bool again = !row.facts || row.factsPreview != item.preview || row.factsFull != item.full ||
                 (item.preview == store::kRetrieved && folders.preview) ||
                 (item.full == store::kRetrieved && folders.full) || (wanted && (folders.data || downloading));
    if (again) {
        row.facts = ReadItemFileFacts(*row.files, item, nowMs, folders.previewListing ? &*folders.previewListing : nullptr,
                                      folders.fullListing ? &*folders.fullListing : nullptr);
        row.factsPreview = item.preview;
        row.factsFull = item.full;
    }
    return *row.facts;
}

const ItemState& ItemStates::state(int row) const {
    if (row < 0 || row >= size())
        return kLinkOnly;
    return rows_[static_cast<size_t>(row)].state;
}

int ItemStates::rowOf(int itemId) const {
    auto found =
        std::find_if(rows_.begin(), rows_.end(), [itemId](const Row& row) { return row.item.id == itemId; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

}  // namespace copies
