#include "i18n/catalogue.h"

#include "i18n/catalogue_file.h"
#include "i18n/language_state.h"
#include "i18n/languages.h"
#include "i18n/menu_switch.h"

#include "shell/code_page.h"
#include "shell/main_window_base.h"
#include "shell/menu_bar.h"
#include "shell/shell_state.h"
#include "shell/template_dialog.h"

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

// A control text line whose field 1 names one of these dialogs reaches that
// dialog only: two dialogs use control id 1122 for different texts.
constexpr std::array<std::string_view, 4> kDialogNames{"117", "118", "166", "168"};

// The text ids a catalogue may set, compared as written ("0115" is none of them).
constexpr std::array<std::string_view, 9> kCatalogueTextIds{"115", "116", "117", "118", "119",
                                                            "123", "124", "126", "127"};

// One open window that receives control texts.
struct OpenWindow {
    shell::TemplateDialog* dialog = nullptr;  // nullptr for the main window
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

void setWidgetText(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

// What a catalogue changes, gathered line by line and set once the whole file
// is read: no window shows half a catalogue, and however long the file, each
// text is set once.
class CatalogueTexts {
public:
    explicit CatalogueTexts(CatalogueEncoding encoding) : encoding_(encoding), menu_(languageState().currentMenu) {
        shell::ShellState& s = shell::state();
        for (shell::TemplateDialog* dialog :
             {s.languageDialog.data(), s.aboutDialog.data(), s.searchDialog.data(), s.resultsDialog.data()})
            if (dialog)
                windows_.push_back({dialog, {}});
        if (s.mainWindow) {
            windows_.push_back({nullptr, {}});
            mainControls_ = mainWindowControls(s.mainWindow);
        }
    }

    void add(const CatalogueLine& line) {
        QString value = encoding_ == CatalogueEncoding::Utf8 ? QString::fromStdString(line.value)
                                                             : shell::fromDeviceCodePage(line.value);
        if (line.isMenuText()) {
            addMenuText(line.id, value);
            return;
        }
        addControlText(line.window, line.id, value);
        if (line.isTextTableText())
            addTextTableText(line.id, value);
    }

    void apply() {
        for (OpenWindow& w : windows_)
            for (const auto& [id, text] : w.texts) {
                if (w.dialog)
                    w.dialog->setControlText(id, text);
                else
                    setWidgetText(mainControls_.at(id), text);
            }
        for (const auto& [id, text] : menuTexts_)
            if (QAction* entry = shell::findMenuCommand(menu_, id))
                entry->setText(text);
        for (const auto& [id, text] : tableTexts_)
            shell::state().texts.setText(id, text);
    }

private:
    void addControlText(const std::string& window, const std::string& idField, const QString& value) {
        std::optional<int> id = readNumericId(idField);
        if (!id)
            return;
        bool forOneDialog = std::find(kDialogNames.begin(), kDialogNames.end(), window) != kDialogNames.end();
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
        if (id && shell::findMenuCommand(menu_, *id))
            menuTexts_[*id] = value;
    }

    void addTextTableText(const std::string& idField, const QString& value) {
        if (std::find(kCatalogueTextIds.begin(), kCatalogueTextIds.end(), idField) != kCatalogueTextIds.end())
            tableTexts_[std::stoi(idField)] = value;
    }

    CatalogueEncoding encoding_;
    std::vector<OpenWindow> windows_;
    std::map<int, QWidget*> mainControls_;
    QMenuBar* menu_;
    std::map<int, QString> menuTexts_;
    std::map<int, QString> tableTexts_;
};

// A regular file, not too large to be a catalogue; a folder or a pipe is none.
bool isCatalogueFile(const std::string& path) {
    std::optional<std::uint64_t> size = platform::fileSize(path);
    return size && *size <= kMaxCatalogueBytes && platform::canOpenForReading(path);
}

}  // namespace

bool applyCatalogue() {
    const std::string& path = languageState().cataloguePath;
    if (path.empty() || !isCatalogueFile(path))
        return false;
    CatalogueReader reader(platform::hostPath(path));
    if (!reader.isOpen())
        return false;
    CatalogueTexts texts(reader.encoding());
    while (std::optional<std::string> text = reader.nextLine()) {
        ParsedLine parsed = parseCatalogueLine(*text);
        if (parsed.verdict == LineVerdict::End)
            break;
        if (parsed.verdict == LineVerdict::Text)
            texts.add(parsed.line);
    }
    texts.apply();
    if (shell::state().mainWindow)
        shell::state().mainWindow->update();
    return true;
}

bool locateCatalogue(QWidget* owner, const std::string& code, bool first) {
    std::string productName = shell::state().productName.toStdString();
    const char* product = productName.c_str();
    std::string folder = platform::format("%s\\%s", shell::installFolderOrFixedName().c_str(), "emn");
    std::string path = platform::format("%s\\%s.emn.%s", folder.c_str(), product, code.c_str());
    if (!isCatalogueFile(path))
        path = platform::format("%s\\%s\\%s\\%s.emn.%s", platform::programFilesFolder().c_str(), product, "emn",
                                product, code.c_str());
    if (!isCatalogueFile(path)) {
        const shell::TextTable& texts = shell::state().texts;
        shell::messageBox(owner, texts.text(shell::kFileNotAvailableText), texts.text(shell::kInformationText));
        if (owner)
            owner->update();
        return false;
    }
    if (!first)
        return true;
    switchMenuBar(code);
    languageState().cataloguePath = path;
    shell::state().languageCode = code;
    // Every window, open or opened later, follows the language's direction.
    QApplication::setLayoutDirection(isWrittenRightToLeft(code) ? Qt::RightToLeft : Qt::LeftToRight);
    return applyCatalogue();
}

}  // namespace i18n
