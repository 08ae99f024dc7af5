#include "i18n/catalogue.h"

#include "i18n/catalogue_file.h"
#include "i18n/language_state.h"
#include "i18n/languages.h"
#include "i18n/menu_switch.h"
#include "i18n/text_ids.h"

#include "window/code_page.h"
#include "window/main_window_base.h"
#include "window/menu_bar.h"
#include "window/message_box.h"
#include "window/resources.h"
#include "window/template_dialog.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace i18n {
namespace {

// A control text line whose field 1 names a dialog template of the program
// (its id, written as the program writes it) reaches that dialog only: two
// dialogs use control id 1122 for different texts.
bool namesDialog(const std::string& window) {
    std::optional<int> id = readNumericId(window);
    return id && std::to_string(*id) == window && window::hasDialogTemplate(*id);
}

// One open window that receives control texts.
struct OpenWindow {
    window::TemplateDialog* dialog = nullptr;  // nullptr for the main window
    std::map<int, QString> texts;             // control id -> text
};

// The main window's controls are its own widgets (not those of a dialog it
// owns) named as dialog controls are: "control_<id>".
std::map<int, QWidget*> mainWindowControls(QWidget* main) {
    std::map<int, QWidget*> controls;
    for (QWidget* w : main->findChildren<QWidget*>()) {
        QString name = w->objectName();
        bool isNumber = false;
        int id = name.startsWith("control_") ? name.mid(8).toInt(&isNumber) : 0;
        if (isNumber && w->window() == main)
            controls.emplace(id, w);
    }
    return controls;
}

// What a catalogue changes, gathered line by line and set once the whole file
// is read: no window shows half a catalogue, and however long the file, each
// text is set once.
class CatalogueTexts {
public:
    CatalogueTexts(CatalogueEncoding encoding, const LanguageState& language)
        : encoding_(encoding), menu_(language.currentMenu), texts_(language.texts) {
        for (window::TemplateDialog* dialog : window::openDialogs())
            windows_.push_back({dialog, {}});
        if (language.mainWindow) {
            windows_.push_back({nullptr, {}});
            mainControls_ = mainWindowControls(language.mainWindow);
        }
    }

    void add(const CatalogueLine& line) {
        QString value = encoding_ == CatalogueEncoding::Utf8 ? QString::fromStdString(line.value)
                                                             : window::fromDeviceCodePage(line.value);
        if (line.isMenuText()) {
            addMenuText(line.id, value);
            return;
        }
        addControlText(line.window, line.id, value);
        if (line.isTextTableText())
            addTextTableText(line.id, value);
    }

    void apply(window::TextTable& texts) {
        for (OpenWindow& w : windows_)
            for (const auto& [id, text] : w.texts) {
                if (w.dialog)
                    w.dialog->setControlText(id, text);
                else
                    window::setWidgetText(mainControls_.at(id), text);
            }
        for (const auto& [id, text] : menuTexts_)
            if (QAction* entry = window::findMenuCommand(menu_, id))
                entry->setText(text);
        for (const auto& [id, text] : tableTexts_)
            texts.setText(id, text);
    }

private:
    void addControlText(const std::string& window, const std::string& idField, const QString& value) {
        std::optional<int> id = readNumericId(idField);
        if (!id)
            return;
        bool forOneDialog = namesDialog(window);
        for (OpenWindow& w : windows_) {
            if (forOneDialog && (!w.dialog || std::to_string(w.dialog->resourceId()) != window))
                continue;
            bool hasControl = w.dialog ? w.dialog->control(*id) != nullptr : mainControls_.count(*id) > 0;
            if (hasControl)
                w.texts[*id] = value;
        }
    }

    void addMenuText(const std::string& idField, const QString& value) {
        std::optional<int> id = readNumericId(idField);
        if (id && window::findMenuCommand(menu_, *id))
            menuTexts_[*id] = value;
    }

    void addTextTableText(const std::string& idField, const QString& value) {
        // The text ids a catalogue may set, compared as written ("0115" is none of them).
        std::optional<int> id = readNumericId(idField);
        if (id && std::to_string(*id) == idField && texts_.catalogueMaySet(*id))
            tableTexts_[*id] = value;
    }

    CatalogueEncoding encoding_;
    std::vector<OpenWindow> windows_;
    std::map<int, QWidget*> mainControls_;
    QMenuBar* menu_;
    const window::TextTable& texts_;
    std::map<int, QString> menuTexts_;
    std::map<int, QString> tableTexts_;
};

// A regular file, not too large to be a catalogue; a folder or a pipe is none.
bool isCatalogueFile(const std::string& path) {
    std::optional<std::uint64_t> size = platform::fileSize(path);
    return size && *size <= kMaxCatalogueBytes && platform::canOpenForReading(path);
}

}  // namespace

bool applyCatalogue(LanguageState& language) {
    const std::string& path = language.cataloguePath;
    if (path.empty() || !isCatalogueFile(path))
        return false;
    CatalogueReader reader(platform::hostPath(path));
    if (!reader.isOpen())
        return false;
    CatalogueTexts texts(reader.encoding(), language);
    while (std::optional<std::string> text = reader.nextLine()) {
        ParsedLine parsed = parseCatalogueLine(*text);
        if (parsed.verdict == LineVerdict::End)
            break;
        if (parsed.verdict == LineVerdict::Text)
            texts.add(parsed.line);
    }
    texts.apply(language.texts);
    if (language.mainWindow)
        language.mainWindow->update();
    return true;
}

bool locateCatalogue(LanguageState& language, QWidget* owner, const std::string& code, bool first) {
    const std::string& product = language.files.productName;
    std::string name = platform::format("emn\\%s.emn.%s", product.c_str(), code.c_str());
    std::vector<std::string> candidates = language.files.candidates(name);
    auto found = std::find_if(candidates.begin(), candidates.end(), isCatalogueFile);
    std::string path = found == candidates.end() ? std::string() : *found;
    if (path.empty()) {
        const window::TextTable& texts = language.texts;
        window::showMessage(owner, texts.text(kFileNotAvailableText), texts.text(kInformationText));
        if (owner)
            owner->update();
        return false;
    }
    if (!first)
        return true;
    switchMenuBar(language, code);
    language.cataloguePath = path;
    language.code = code;
    // Every window, open or opened later, follows the language's direction.
    QApplication::setLayoutDirection(isWrittenRightToLeft(code) ? Qt::RightToLeft : Qt::LeftToRight);
    return applyCatalogue(language);
}

}  // namespace i18n
