#pragma once
// Making a template's controls: the widget that holds a dialog's controls,
// makes one Qt widget per control of the template and places them in dialog
// units scaled to its width.

#include "window/resources.h"

#include <QFont>
#include <QWidget>

#include <map>

class QAbstractButton;
class QAbstractItemModel;
class QButtonGroup;
class QListView;
class QListWidget;
class QScrollArea;

namespace window {

class UserActions;

class DialogSurface : public QWidget {
public:
    DialogSurface(const DialogTemplate& t, QWidget* parent);

    // The control with that id, or nullptr; and the template it was made from.
    QWidget* controlWidget(int id) const;
    const ControlTemplate* controlTemplate(int id) const;
    // The template a control was made from; nullptr for a widget that is no control here.
    const ControlTemplate* controlTemplate(const QWidget* control) const;

    // The height the controls need at this width.
    int heightFor(int width) const;
    // A scroll area that shows the surface as wide as its view, scrolling only
    // when the window is too short for the scaled controls; it takes the surface.
    QScrollArea* makeScroller();

    // The list that takes the free height grows by it; the controls below it
    // move down by as much, keeping their order and spacing.
    void layoutControls();

    // Shrinks a control's font until its text fits (a translation may be longer
    // than the text the control was drawn for), down to two thirds.
    void fitText(const QWidget* control);

    // List box id shows the program's model from now on, in place of the lines
    // it held: a list view in the same place, with the same name and the same
    // user actions. The model stays the program's. nullptr when id is no list box.
    QListView* showListModel(int id, QAbstractItemModel* model);

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kMargin = 2;  // dialog units around the controls

    struct Entry {
        ControlTemplate t;
        QWidget* widget = nullptr;
    };

    static QFont listFont(QFont font);
    int growingControlBottom() const;
    double scaleFor(int width) const;
    void makeControl(const ControlTemplate& c);
    QListWidget* makeListBox(const ControlTemplate& c);
    void connectListActions(QListView* list, UserActions* actions);
    void connectClicks(QAbstractButton* button, UserActions* actions);
    void connectToggles(QAbstractButton* button, UserActions* actions, bool onlyWhenChecked);
    QButtonGroup* groupOf(const QString& name);
    void showIcon(Entry& entry);
    void fitText(Entry& entry, QFont font);
    static bool fits(QWidget* w, const QString& text, const QFont& font);

    const DialogTemplate& template_;
    QFont baseFont_;
    double unitX_ = 1;
    double unitY_ = 1;
    std::map<int, Entry> controls_;
    std::map<QString, QButtonGroup*> groups_;
    bool changedSincePress_ = false;
    int clicks_ = 0;  // clicks on buttons so far
};

}  // namespace window
