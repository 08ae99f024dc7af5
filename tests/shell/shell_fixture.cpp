/*
 * Prepares the process-wide state the desktop program's tests rely on and the environment their
 * child processes inherit. useDevice changes the settings of this process and then exports the
 * same values as variables, so it has to run before a child is started. The two timer classes work
 * from the Qt event loop, which lets them act while a modal dialog holds up the test's own code.
 */
#include "shell_fixture.h"

#include "shell/text_ids.h"
#include "window/resources.h"
#include "window/template_dialog.h"

#include "platform/device_fs.h"
#include "platform/settings.h"
#include "store/database.h"
#include "store/storage.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace shelltest {

void resetProgramState() {
    window::setResourceRoot(":");
    store::ResetStorageState();
    store::SetBusyTimeout(store::kDefaultBusyTimeoutMs);
}

i18n::LanguageState englishLanguage(const std::string& installFolder) {
    i18n::LanguageState language;
    language.texts = shell::programTexts();
    language.files = {installFolder, "Tunescout"};
    return language;
}

void useDevice(const testsupport::TempDevice& device, double timeScale) {
    platform::Settings s = platform::settings();  // as the device set them
    s.timeScale = timeScale;
    platform::setSettings(s);
    // Joins the card names with semicolons: One and Two give "One;Two", a device without cards
    // gives an empty string.
    std::string cards;
    for (const std::string& name : platform::storageCardNames())
        cards += (cards.empty() ? "" : ";") + name;
    setenv("TUNESCOUT_DEVICE_ROOT", device.root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", cards.c_str(), 1);
    setenv("TUNESCOUT_TIME_SCALE", std::to_string(timeScale).c_str(), 1);
    // Qt's offscreen platform lets the started programs make windows without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void isolateRuntimeFolder(const QTemporaryDir& folder) {
    QStandardPaths::setTestModeEnabled(true);
    setenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit().constData(), 1);
}

void copyProgram(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

std::string builtProgram(const char* name) {
    std::string_view n(name);
    if (n == "Tunescout")
        return testsupport::buildDir() + "/shell/Tunescout";
    if (n == "TunescoutQuery")
        return testsupport::buildDir() + "/query/TunescoutQuery";
    if (n == "TunescoutGet")
        return testsupport::buildDir() + "/get/TunescoutGet";
    // A name other than the three above is taken as a helper program of these tests; whether it
    // exists is not checked here.
    return testsupport::buildDir() + "/tests/shell/" + std::string(n);
}

// Signal 0 delivers nothing and only checks the id. EPERM means the process exists under another
// user, hence the test for ESRCH.
bool processGone(int pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

WhenReady::WhenReady(std::function<bool()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (step_())
            timer_.stop();
    });
    timer_.start(20);
}

Fallback::Fallback() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
        for (window::TemplateDialog* d : window::openDialogs())
            d->done(-99);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    timer_.start(10000);
}

}  // namespace shelltest
