/*
 * Feeds the results list from two parallel sequences: the entries, and the states held for them,
 * both in store order so that one row number serves both. Listing replaces the two together inside
 * a model reset, which drops the view's selection; a state update afterwards only signals the rows
 * that changed. What the view asks for is worked out on demand, words from the text table and
 * icons from the style.
 */
#include "ui/located_music_model.h"

#include "ui/text_ids.h"

#include "copies/copy_files.h"
#include "store/music_records.h"
#include "store/query_kinds.h"
#include "window/text_table.h"

#include <QApplication>
#include <QStyle>

#include <new>

namespace ui {
namespace {

using copies::ItemStateKind;

constexpr qint64 kNoItem = -1;

// A failure's words from the text table, its numbers put in for %1 and %2.
QString failureReasonText(const store::FailureReason& reason, const window::TextTable& texts) {
    // The code is an offset into a run of text ids, so the texts must stand in the order of the
    // code's values: code 2 reads the id kFailureReasonText + 2. The replaced numbers hold no per
    // cent sign, so the second replacement cannot hit the first one's result.
    return texts.text(kFailureReasonText + static_cast<int>(reason.code))
        .replace(QLatin1String("%1"), QString::number(reason.first))
        .replace(QLatin1String("%2"), QString::number(reason.second));
}

}  // namespace

QString itemStateText(const copies::ItemState& state, const window::TextTable& texts) {
    auto text = [&texts](int id) { return texts.text(id); };
    QString copy = text(state.copy == store::kFull ? kFullCopyText : kPreviewCopyText);
    switch (state.kind) {
        case ItemStateKind::LinkOnly:
            return text(kLinkOnlyText);
        case ItemStateKind::Wanted:
            return text(kCopyWantedText).arg(copy);
        case ItemStateKind::Retrieving:
            if (state.percent < 0)
                return text(kCopyRetrievingText).arg(copy);
            return text(kCopyRetrievingPercentText).arg(copy).arg(state.percent);
        case ItemStateKind::Retrieved:
            return text(kCopyRetrievedText).arg(copy);
        case ItemStateKind::CopyMissing:
            return text(kCopyMissingText).arg(copy);
        case ItemStateKind::Failing:
            // Each arg fills the lowest numbered marker left, so the order here is copy, failures,
            // reason. A missing reason passes an empty string, which still uses up its marker.
            return text(kCopyFailingText)
                .arg(copy)
                .arg(state.failures)
                .arg(state.reason ? failureReasonText(*state.reason, texts) : QString());
    }
    // Reached only by a value outside the enum.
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

size_t LocatedMusicModel::ListLocatedMusic(int queryId, int view) {
    std::vector<LocatedMusic> list;
    std::optional<copies::MediaFolder> folder;
    if (view != store::kLinks)
        folder.emplace(view);
    // A negative query skips the store but still runs the reset below, which empties the list.
    if (queryId >= 0)
        store::ListMusicOfQuery(queryId, view, [&](const store::MusicRow& row) {
            if (list.size() >= kLocatedMusicLimit)
                return store::RowAction::End;
            if (folder) {
                std::optional<copies::MediaFile> copy = folder->locate(row.musicId, row.description);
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
    // Built before the entries are moved away, and in their order: states_ answers by row, so item
    // i here must be entry i.
    std::vector<copies::ListedItem> items;
    items.reserve(list.size());
    for (const LocatedMusic& entry : list)
        items.push_back({entry.id, entry.musicId, entry.description});
    // The slow work, the store and file lookups, is done by now, so views never see a half-filled
    // list.
    beginResetModel();
    entries_ = std::move(list);
    states_.reset(queryId, view, std::move(items));
    endResetModel();
    return entries_.size();
}

std::optional<LocatedMusic> LocatedMusicModel::GetMusicListEntry(int index) const {
    if (index < 0 || index >= itemCount())
        return std::nullopt;
    return entries_[static_cast<size_t>(index)];
}

bool LocatedMusicModel::updateStates(std::int64_t nowMs) {
    // No value means the read failed; an empty vector is a success that signals nothing.
    std::optional<std::vector<int>> changed = states_.update(nowMs);
    if (!changed)
        return false;
    // Runs of neighbouring lines report as one change.
    const QList<int> roles{Qt::DecorationRole, Qt::AccessibleDescriptionRole, Qt::ToolTipRole};
    // Rows 2, 3, 4 and 7 give two signals, 2 to 4 and 7 to 7. This relies on ascending rows to
    // join neighbours. The title is not among the roles, as a state update never alters it.
    for (size_t i = 0; i < changed->size();) {
        size_t end = i + 1;
        while (end < changed->size() && (*changed)[end] == (*changed)[end - 1] + 1)
            ++end;
        Q_EMIT dataChanged(index((*changed)[i]), index((*changed)[end - 1]), roles);
        i = end;
    }
    return true;
}

int LocatedMusicModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children under a valid parent. Three items give four rows, but no items
    // give none, without a blank line, and the dialog takes a count of 0 as its cue to list again.
    if (parent.isValid() || entries_.empty())
        return 0;
    return itemCount() + 1;  // the blank last line
}

QVariant LocatedMusicModel::data(const QModelIndex& index, int role) const {
    // A row equal to itemCount() passes, being the blank line; it must be answered before entries_
    // is indexed, where it would lie past the end.
    if (!index.isValid() || index.row() < 0 || index.row() > itemCount())
        return {};
    if (index.row() == itemCount()) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString();
        return role == Qt::UserRole ? QVariant(kNoItem) : QVariant();
    }
    const LocatedMusic& entry = entries_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(entry.title);
        case Qt::UserRole:
            return QVariant(static_cast<qint64>(entry.id));
        case Qt::DecorationRole:
            return icon(state(index.row()).kind);
        case Qt::AccessibleDescriptionRole:
        case Qt::ToolTipRole:
            return stateText(index.row());
        default:
            return {};
    }
}

QString LocatedMusicModel::stateText(int row) const { return itemStateText(state(row), texts_); }

QIcon LocatedMusicModel::icon(ItemStateKind kind) const {
    // Views ask for decorations often, so each kind's icon is fetched from the style once and
    // kept; the cache is mutable because data() is const.
    auto it = icons_.find(kind);
    if (it == icons_.end())
        it = icons_.emplace(kind, itemStateIcon(kind)).first;
    return it->second;
}

}  // namespace ui
