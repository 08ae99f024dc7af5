/*
 * Builds the state the language tests start from and takes it down again. A fixture fills a fresh
 * language state, resets the process-wide resource root and layout direction, and ties a main
 * window with the English menu bar to that state. Tests then add files by device path, while
 * language menus go into a copy of the built-in resources, so useResourceCopy has to run before
 * writeMenu. The pipe watchdog stands apart: its thread sleeps until the object is destroyed or
 * its time is up.
 */
#include "i18n_fixture.h"

#include "i18n/text_ids.h"

#include "window/menu_bar.h"
#include "window/resources.h"
#include "window/template_dialog.h"

#include <QApplication>
#include <array>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace i18ntest {

namespace {

// The program's table: the texts of the language code, and the others'
// slots as the program adds them (113 a build-time text, the others a
// catalogue's to set).
window::TextTable programTexts() {
    window::TextTable texts;
    i18n::addTextSlots(texts);
    texts.addSlots(std::array{113}, false);
    texts.addSlots(std::array{123, 124, 126, 127}, true);
    return texts;
}

}  // namespace

TestMainWindow::TestMainWindow() {
    setObjectName("mainwindow");
    installMenuBar(window::createMenuBar(i18n::kEnglishMenu, this));
    resize(480, 640);
}

LanguageFixture::LanguageFixture(const std::string& installFolder, const std::string& cards) : device_(cards) {
    QStandardPaths::setTestModeEnabled(true);
    window::setResourceRoot(":");
    language_.texts = programTexts();
    language_.files = {installFolder, "Tunescout"};
    QApplication::setLayoutDirection(Qt::LeftToRight);
    main_ = std::make_unique<TestMainWindow>();
    language_.mainWindow = main_.get();
}

LanguageFixture::~LanguageFixture() {
    // The window goes first, so that setting the root and the layout direction back no longer
    // reaches it.
    main_.reset();
    window::setResourceRoot(":");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

window::DialogFrame LanguageFixture::frame() { return {"Tunescout", main_->geometry(), main_.get()}; }

void LanguageFixture::writeFile(const std::string& devicePath, const QByteArray& bytes) const {
    std::filesystem::path host = device_.host(devicePath);
    std::filesystem::create_directories(host.parent_path());
    QFile file(QString::fromStdString(host.string()));
    // A short write counts as a failure too; the run is aborted, as a test on a half-written file
    // would mislead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", host.c_str());
}

void LanguageFixture::writeCatalogue(const std::string& code, const QByteArray& bytes) const {
    writeFile("\\Program Files\\Tunescout\\emn\\Tunescout.emn." + code, bytes);
}

void LanguageFixture::useResourceCopy() {
    resourceCopy_ = QString::fromStdString(device_.root()) + "/resources";
    for (const char* folder : {"dialogs", "icons"}) {
        QDir().mkpath(resourceCopy_ + "/" + folder);
        QDirIterator it(QString(":/") + folder);
        while (it.hasNext()) {
            QString from = it.next();
            // QFile::copy does not overwrite, so a second call would keep the files already in the
            // copy.
            QFile::copy(from, resourceCopy_ + "/" + folder + "/" + QFileInfo(from).fileName());
        }
    }
    QDir().mkpath(resourceCopy_ + "/menus");
    QFile::copy(":/menus/116.json", resourceCopy_ + "/menus/116.json");
    QFile::copy(":/strings.json", resourceCopy_ + "/strings.json");
    window::setResourceRoot(resourceCopy_);
}

// Needs useResourceCopy first, or the target path has no folder in front of "/menus". Qt's JSON
// values are copies, so each changed item, popup and array is put back into its parent. With
// prefix "de:" the text "Show" becomes "de:Show"; an item without a text stays without one.
void LanguageFixture::writeMenu(int menuId, const QString& prefix) const {
    QFile english(":/menus/116.json");
    english.open(QIODevice::ReadOnly);
    QJsonObject menu = QJsonDocument::fromJson(english.readAll()).object();
    menu["id"] = menuId;
    QJsonArray popups;
    for (QJsonValue p : menu["popups"].toArray()) {
        QJsonObject popup = p.toObject();
        popup["text"] = prefix + popup["text"].toString();
        QJsonArray items;
        for (QJsonValue i : popup["items"].toArray()) {
            QJsonObject item = i.toObject();
            if (item.contains("text"))
                item["text"] = prefix + item["text"].toString();
            items.append(item);
        }
        popup["items"] = items;
        popups.append(popup);
    }
    menu["popups"] = popups;
    QFile file(resourceCopy_ + QString("/menus/%1.json").arg(menuId));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write menu %d", menuId);
    file.write(QJsonDocument(menu).toJson());
}

// The thread uses the mutex, the condition and both flags at once, which works because thread_ is
// declared after them and so is started last.
PipeWatchdog::PipeWatchdog(std::string path) : path_(std::move(path)), thread_([this] {
    std::unique_lock lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; }))
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
}) {}

PipeWatchdog::~PipeWatchdog() {
    {
        // Set under the lock, so the thread cannot miss it between its check and its sleep. The
        // join comes before fd_ is read, as the thread may still be setting it.
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace i18ntest
