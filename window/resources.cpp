/*
 * Turns the JSON files and icons under the resource root into templates, strings and icons. Each
 * loader reads its file anew on every call, so a changed root takes effect at the next load.
 * Missing or mistyped JSON values fall back to defaults, and a template is refused only when its
 * file is unreadable or the result would be unusable.
 */
#include "window/resources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

namespace window {
namespace {

// A file that cannot be opened gives nullopt silently, so callers may probe for optional
// resources; one that opens but does not hold a JSON object is also logged.
std::optional<QJsonObject> readObject(const QString& relative) {
    QFile file(resourceRoot() + "/" + relative);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << "resource" << relative << "cannot be read:" << error.errorString();
        return std::nullopt;
    }
    return doc.object();
}

// The order is x, y, width, height: [5, 7, 50, 14] is 50 wide and 14 high at (5, 7). Absent
// elements and fractional numbers read as 0.
QRect rectOf(const QJsonValue& value) {
    QJsonArray a = value.toArray();
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

QStringList stringsOf(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list << v.toString();
    return list;
}

}  // namespace

std::optional<DialogTemplate> loadDialogTemplate(int id) {
    std::optional<QJsonObject> object = readObject(QString("dialogs/%1.json").arg(id));
    if (!object)
        return std::nullopt;
    DialogTemplate t;
    t.id = id;
    QJsonObject font = object->value("font").toObject();
    t.fontFace = font.value("face").toString("Tahoma");
    t.fontPoints = font.value("points").toInt(8);
    QJsonArray size = object->value("size").toArray();
    t.size = QSize(size.at(0).toInt(), size.at(1).toInt());
    t.style = stringsOf(object->value("style"));
    for (const QJsonValue& v : object->value("controls").toArray()) {
        QJsonObject c = v.toObject();
        ControlTemplate control;
        control.id = c.value("id").toInt();
        control.kind = c.value("kind").toString();
        control.text = c.value("text").toString();
        control.accessibleName = c.value("name").toString();
        control.rect = rectOf(c.value("rect"));
        control.style = stringsOf(c.value("style"));
        control.group = c.value("group").toString();
        control.icon = c.value("icon").toInt();
        t.controls.push_back(control);
    }
    // A size counts as empty when either side is zero or less, so a missing "size" array ends here
    // too.
    if (t.size.isEmpty() || t.controls.empty()) {
        qWarning().noquote() << "dialog resource" << id << "has no size or no controls";
        return std::nullopt;
    }
    return t;
}

std::optional<MenuTemplate> loadMenuTemplate(int id) {
    std::optional<QJsonObject> object = readObject(QString("menus/%1.json").arg(id));
    if (!object)
        return std::nullopt;
    MenuTemplate t;
    t.id = id;
    t.language = object->value("language").toString();
    for (const QJsonValue& p : object->value("popups").toArray()) {
        MenuPopup popup;
        popup.text = p.toObject().value("text").toString();
        for (const QJsonValue& e : p.toObject().value("items").toArray()) {
            QJsonObject item = e.toObject();
            // Filled by position, so the values must follow the order of MenuEntry's members. A
            // separator normally needs no id or text; they become 0 and empty.
            popup.entries.push_back(
                {item.value("id").toInt(), item.value("text").toString(), item.value("separator").toBool()});
        }
        t.popups.push_back(popup);
    }
    if (t.popups.empty()) {
        qWarning().noquote() << "menu resource" << id << "has no popups";
        return std::nullopt;
    }
    return t;
}

// An id that is absent or not a string gives nullopt, while an empty string in the table is
// returned as a real value.
std::optional<QString> loadString(int id) {
    std::optional<QJsonObject> table = readObject("strings.json");
    if (!table)
        return std::nullopt;
    QJsonValue value = table->value(QString::number(id));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Falls back from the accessible name to the text, then to kind and id, so a control of kind
// "button" with id 7 and neither is called "button 7".
QString ControlTemplate::nameWithoutText() const {
    if (!accessibleName.isEmpty())
        return accessibleName;
    if (!text.isEmpty())
        return text;
    return QString("%1 %2").arg(kind).arg(id);
}

// Checks only that the file exists; loadDialogTemplate can still refuse its content.
bool hasDialogTemplate(int id) { return QFile::exists(resourceRoot() + QString("/dialogs/%1.json").arg(id)); }

QIcon loadIcon(int id) {
    QString path = resourceRoot() + QString("/icons/%1.png").arg(id);
    // A missing file gives a null icon, which callers can detect with isNull().
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace window
