#pragma once
// The desktop program's resources: dialog templates, menus, the string table
// and icons, read from data files built into the program.

#include "window/process_wide.h"

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace window {

// One control of a dialog template; rect is in dialog units.
struct ControlTemplate {
    int id = 0;
    QString kind;  // static, edit, button, radio, checkbox, listbox, icon
    QString text;
    QString accessibleName;  // for controls without a text of their own
    QRect rect;
    QStringList style;
    QString group;  // radio buttons of one group exclude each other
    int icon = 0;   // icon resource of an icon control
    bool hasStyle(const char* name) const { return style.contains(QLatin1String(name)); }
    // What a screen reader calls the control while it shows no text: its
    // template's name, else its template's text, else its kind and id
    // ("button 1105"), so that no control is left without a name.
    QString nameWithoutText() const;
};

struct DialogTemplate {
    int id = 0;
    QString fontFace = "Tahoma";
    int fontPoints = 8;
    QSize size;  // dialog units
    QStringList style;
    std::vector<ControlTemplate> controls;
};

struct MenuEntry {
    int id = 0;
    QString text;
    bool separator = false;
};

struct MenuPopup {
    QString text;
    std::vector<MenuEntry> entries;
};

struct MenuTemplate {
    int id = 0;
    QString language;
    std::vector<MenuPopup> popups;
};

// nullopt when the resource is missing or cannot be read (one warning line).
std::optional<DialogTemplate> loadDialogTemplate(int id);
std::optional<MenuTemplate> loadMenuTemplate(int id);
// The string-table entry with that id; nullopt when there is none.
std::optional<QString> loadString(int id);
// A null icon when the resource is missing.
QIcon loadIcon(int id);

// True when the program has a dialog template with that id.
bool hasDialogTemplate(int id);

}  // namespace window
