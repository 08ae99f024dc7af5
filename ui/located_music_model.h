#pragma once
// The located-music list as the results list shows it: one line per located
// item, its title as the line's text and accessible name, its state as an
// icon and as the accessible description, and a blank last line after any
// item. The list is kept here once: the results dialog's details read it.
// States are read again in place, so the lines, the selection and the delete
// target stay where they are while copies come and go.

#include "ui/located_music.h"

#include "copies/item_states.h"

#include <QAbstractListModel>
#include <QIcon>

namespace window {
class TextTable;
}

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ui {

class LocatedMusicModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The states are told in the words of texts, as the current catalogue leaves them.
    explicit LocatedMusicModel(const window::TextTable& texts, QObject* parent = nullptr)
        : QAbstractListModel(parent), texts_(texts) {}

    // Fills the list with the valid items of the query for a view: every item
    // in the links view; in the preview and full views only those whose copy
    // of that kind is on the device. Each is a link only until the states are
    // read (updateStates). Returns how many items the list holds; none for a
    // query below 0.
    size_t ListLocatedMusic(int queryId, int view);
    // A copy of entry index; nullopt when index is not 0 to count - 1.
    std::optional<LocatedMusic> GetMusicListEntry(int index) const;

    // Reads the items' flags, failures and files again; only lines whose state
    // changed report a change. False (nothing changes) when the store cannot be read now.
    bool updateStates(std::int64_t nowMs);
    // The state of an item's line; a link only for the blank line and past the end.
    const copies::ItemState& state(int row) const { return states_.state(row); }
    // The state of a line in words.
    QString stateText(int row) const;
    int itemCount() const { return static_cast<int>(entries_.size()); }
    // The line of the item with that Id, or -1.
    int rowOf(int itemId) const { return states_.rowOf(itemId); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon icon(copies::ItemStateKind kind) const;

    const window::TextTable& texts_;
    std::vector<LocatedMusic> entries_;
    copies::ItemStates states_;
    mutable std::map<copies::ItemStateKind, QIcon> icons_;
};

// The state in the words of texts, e.g. "Preview: retrieving, 42 % done".
QString itemStateText(const copies::ItemState& state, const window::TextTable& texts);

// The icon of a state, from the desktop's style.
QIcon itemStateIcon(copies::ItemStateKind kind);

}  // namespace ui
