#pragma once
// The results list's lines as a list model: one line per located item, its
// title as the line's text and accessible name, its state as an icon and as
// the accessible description, and a blank last line after any item. States
// are read again in place, so the lines, the selection and the delete target
// stay where they are while copies come and go.

#include "ui/item_state.h"
#include "ui/ui_state.h"

#include <QAbstractListModel>
#include <QIcon>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ui {

class LocatedMusicModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows these items of a search in a view, each a link only until the
    // states are read (updateStates).
    void showItems(int queryId, int view, const std::vector<LocatedMusic>& items);
    // Reads the items' flags, failures and files again; only lines whose state
    // changed report a change. False (nothing changes) when the store cannot be read now.
    bool updateStates(std::int64_t nowMs);
    // The state of an item's line; a link only for the blank line and past the end.
    ItemState state(int row) const;
    int itemCount() const { return static_cast<int>(rows_.size()); }
    // The line of the item with that Id, or -1.
    int rowOf(int itemId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        LocatedMusic item;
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

    ItemFileFacts fileFacts(Row& row, const store::ItemCopies& item, std::int64_t nowMs);

    QIcon icon(ItemStateKind kind) const;

    std::vector<Row> rows_;
    std::optional<ItemFileNames> names_;
    std::optional<Watches> watches_;
    bool dataChanged_ = true;  // what the watches said at this update
    bool previewChanged_ = true;
    bool fullChanged_ = true;
    std::optional<FolderListing> previewListing_;  // read at this update where the folder changed
    std::optional<FolderListing> fullListing_;
    int queryId_ = -1;
    int view_ = 1;
    mutable std::map<ItemStateKind, QIcon> icons_;
};

// The state in the words of the current language, e.g. "Preview: retrieving, 42 % done".
QString itemStateText(const ItemState& state);

// The icon of a state, from the desktop's style.
QIcon itemStateIcon(ItemStateKind kind);

// Milliseconds since 1970, the clock the download files' times are read against.
std::int64_t nowMs();

}  // namespace ui
