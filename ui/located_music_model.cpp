#include "ui/located_music_model.h"

#include "store/item_copies.h"
#include "store/query_records.h"
#include "window/text_table.h"
#include "window/window_state.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <chrono>

namespace ui {
namespace {

constexpr qint64 kNoItem = -1;
// A folder entry read costs a small part of a look at one file: up to this
// many entries per listed line, reading the folder is the cheaper way.
constexpr std::size_t kListingPerLine = 8;

QString text(int id) { return window::state().texts.text(id); }

}  // namespace

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

QString itemStateText(const ItemState& state) {
    QString copy = text(state.copy == store::kFull ? window::kFullCopyText : window::kPreviewCopyText);
    switch (state.kind) {
        case ItemStateKind::LinkOnly:
            return text(window::kLinkOnlyText);
        case ItemStateKind::Wanted:
            return text(window::kCopyWantedText).arg(copy);
        case ItemStateKind::Retrieving:
            if (state.percent < 0)
                return text(window::kCopyRetrievingText).arg(copy);
            return text(window::kCopyRetrievingPercentText).arg(copy).arg(state.percent);
        case ItemStateKind::Retrieved:
            return text(window::kCopyRetrievedText).arg(copy);
        case ItemStateKind::CopyMissing:
            return text(window::kCopyMissingText).arg(copy);
        case ItemStateKind::Failing:
            return text(window::kCopyFailingText)
                .arg(copy)
                .arg(state.failures)
                .arg(QString::fromStdString(state.reason));
    }
    return {};
}

QIcon itemStateIcon(ItemStateKind kind) {
    QStyle::StandardPixmap pixmap = QStyle::SP_FileLinkIcon;
    switch (kind) {
        case ItemStateKind::LinkOnly:
            pixmap = QStyle::SP_FileLinkIcon;
            break;
        case ItemStateKind::Wanted:
            pixmap = QStyle::SP_ArrowDown;
            break;
        case ItemStateKind::Retrieving:
            pixmap = QStyle::SP_BrowserReload;
            break;
        case ItemStateKind::Retrieved:
            pixmap = QStyle::SP_DialogApplyButton;
            break;
        case ItemStateKind::CopyMissing:
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case ItemStateKind::Failing:
            pixmap = QStyle::SP_MessageBoxCritical;
            break;
    }
    return QApplication::style()->standardIcon(pixmap);
}

void LocatedMusicModel::showItems(int queryId, int view, const std::vector<LocatedMusic>& items) {
    beginResetModel();
    queryId_ = queryId;
    view_ = view;
    rows_.clear();
    rows_.reserve(items.size());
    for (const LocatedMusic& item : items) {
        Row row;
        row.item = item;
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

bool LocatedMusicModel::updateStates(std::int64_t now) {
    if (rows_.empty())
        return true;
    std::vector<int> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_)
        ids.push_back(row.item.id);
    std::optional<std::map<int, store::ItemCopies>> copies = store::ListItemCopies(queryId_, ids);
    if (!copies)
        return false;
    if (!names_) {
        names_.emplace();
        watches_.emplace(Watches{FolderWatch(names_->dataFolder()), FolderWatch(names_->copyFolder(store::kPreview)),
                                 FolderWatch(names_->copyFolder(store::kFull))});
    }
    dataChanged_ = watches_->data.changed(now);
    previewChanged_ = watches_->preview.changed(now);
    fullChanged_ = watches_->full.changed(now);
    // A changed folder is read once where that is cheaper than a look at each listed copy.
    std::size_t most = kListingPerLine * rows_.size();
    previewListing_ = previewChanged_ ? ListFolder(names_->copyFolder(store::kPreview), most) : std::nullopt;
    fullListing_ = fullChanged_ ? ListFolder(names_->copyFolder(store::kFull), most) : std::nullopt;
    int changedFrom = -1;
    auto report = [this, &changedFrom](int end) {
        if (changedFrom >= 0)
            Q_EMIT dataChanged(index(changedFrom), index(end - 1),
                               {Qt::DecorationRole, Qt::AccessibleDescriptionRole, Qt::ToolTipRole});
        changedFrom = -1;
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        ItemState state;  // an item hidden meanwhile is a link only until the list is rebuilt
        auto found = copies->find(row.item.id);
        if (found != copies->end()) {
            const store::ItemCopies& item = found->second;
            if (!row.files)
                row.files = names_->filesOf(item.domain, row.item.musicId, row.item.description);
            state = ComputeItemState(view_, item, fileFacts(row, item, now));
        }
        if (state == row.state) {
            report(static_cast<int>(i));
            continue;
        }
        row.state = std::move(state);
        if (changedFrom < 0)
            changedFrom = static_cast<int>(i);
    }
    report(static_cast<int>(rows_.size()));
    return true;
}

// The files are looked at again only where they may have changed: new flags,
// a copy's folder that changed, or a download going on or perhaps begun.
ItemFileFacts LocatedMusicModel::fileFacts(Row& row, const store::ItemCopies& item, std::int64_t now) {
    bool wanted = item.preview == store::kWanted || item.full == store::kWanted;
    bool again = !row.facts || row.factsPreview != item.preview || row.factsFull != item.full ||
                 (item.preview == store::kRetrieved && previewChanged_) ||
                 (item.full == store::kRetrieved && fullChanged_) ||
                 (wanted && (dataChanged_ || row.facts->downloadBytes));
    if (again) {
        row.facts = ReadItemFileFacts(*row.files, item, now, previewListing_ ? &*previewListing_ : nullptr,
                                      fullListing_ ? &*fullListing_ : nullptr);
        row.factsPreview = item.preview;
        row.factsFull = item.full;
    }
    return *row.facts;
}

ItemState LocatedMusicModel::state(int row) const {
    if (row < 0 || row >= itemCount())
        return {};
    return rows_[static_cast<size_t>(row)].state;
}

int LocatedMusicModel::rowOf(int itemId) const {
    auto found = std::find_if(rows_.begin(), rows_.end(), [itemId](const Row& row) { return row.item.id == itemId; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int LocatedMusicModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || rows_.empty())
        return 0;
    return itemCount() + 1;  // the blank last line
}

QVariant LocatedMusicModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() > itemCount())
        return {};
    if (index.row() == itemCount()) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString();
        return role == Qt::UserRole ? QVariant(kNoItem) : QVariant();
    }
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(row.item.title);
        case Qt::UserRole:
            return QVariant(static_cast<qint64>(row.item.id));
        case Qt::DecorationRole:
            return icon(row.state.kind);
        case Qt::AccessibleDescriptionRole:
        case Qt::ToolTipRole:
            return itemStateText(row.state);
        default:
            return {};
    }
}

QIcon LocatedMusicModel::icon(ItemStateKind kind) const {
    auto it = icons_.find(kind);
    if (it == icons_.end())
        it = icons_.emplace(kind, itemStateIcon(kind)).first;
    return it->second;
}

}  // namespace ui
