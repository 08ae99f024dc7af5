#pragma once
// What a user did to one control of a dialog, as signals the dialog connects
// to once: a click (a screen reader's Toggle of a radio button or check box
// counts as one), a changed list selection (a click on the line already
// selected too) and a double click on a line. Changes the program makes to a
// control never notify.

#include <QObject>

class QWidget;

namespace window {

class UserActions : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The actions of a control made from a template: every button, radio
    // button and check box, and a list box whose template asks it to notify;
    // nullptr for any other control.
    static UserActions* of(const QWidget* control);

Q_SIGNALS:
    void clicked();
    void selectionChanged();
    void doubleClicked();
};

}  // namespace window
