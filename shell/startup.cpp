/*
 * Takes the program from its command line to the event loop. runProgram() reads the settings,
 * makes the application object and hands over to startProgram(), whose order matters: the install
 * folder is probed before the store is told of it, the single-instance check comes before the
 * store is prepared, and the window stands before later starts are answered and the workers are
 * supervised. The helpers find the program's files by trying device paths, first under the
 * programs folder and then on a storage card.
 */
#include "shell/startup.h"

#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/text_ids.h"

#include "platform/device_fs.h"
#include "platform/format.h"
#include "platform/settings.h"
#include "store/storage.h"
#include "window/resources.h"
#include "window/text_table.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <filesystem>

namespace shell {

namespace {

bool isRunningCopy(const std::string& candidate) {
    // Both tests are needed: a missing file fails the first, and an ordinary writable file that
    // nobody is running fails the second.
    return platform::canOpenForReading(candidate) && !platform::canOpenForWriting(candidate);
}

// The store's question whether a new database goes on the storage card. It
// comes before any window and before the program's event loop runs, and the
// store waits for the answer: the one message of the program that waits.
bool askUseCard(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setObjectName("messagebox");
    box.setAccessibleName(box.windowTitle());
    // Any end but Yes, such as closing the box, counts as No.
    return box.exec() == QMessageBox::Yes;
}

// Qt ends a program whose display cannot be reached with an abort and a hint
// to reinstall it. While the application object is made, that end says in one
// line what is missing instead, and the platform plugin's own complaints
// before it are left out.
void reportMissingDesktop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::error_code error;
        std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
        std::fprintf(stderr,
                     "Tunescout needs a desktop session (DISPLAY or WAYLAND_DISPLAY) and found none it can use; "
                     "to try it without one: xvfb-run -a '%s'\n",
                     error ? "Tunescout" : program.c_str());
        // Qt aborts once a handler returns from a fatal message, so the program has to end here.
        // _Exit runs no destructors, which suits an application object that is only half made.
        std::_Exit(kNoDesktopExitCode);
    }
    // Fatal messages were dealt with above, so this drops only the lesser ones of categories such
    // as "qt.qpa.plugin".
    if (context.category && std::string_view(context.category).starts_with("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

platform::ToolkitOption qtOption(std::string_view word) {
    // Qt reads "--name" as "-name".
    if (word.starts_with("--"))
        word.remove_prefix(1);
    // Only the part before the equals sign is compared. "--style=Fusion" becomes "-style" with its
    // value in the same word, so it is Alone; a bare "-style" is WithValue and takes the next
    // word. Without an equals sign, npos keeps the whole word.
    size_t equals = word.find('=');
    word = word.substr(0, equals);
    for (std::string_view alone : {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"})
        if (word == alone)
            return platform::ToolkitOption::Alone;
    for (std::string_view valued : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
                                    "-qwindowicon", "-qwindowtitle", "-style", "-stylesheet", "-session", "-display",
                                    "-geometry", "-qmljsdebugger"})
        if (word == valued)
            return equals == std::string_view::npos ? platform::ToolkitOption::WithValue
                                                     : platform::ToolkitOption::Alone;
    return platform::ToolkitOption::None;
}

QString runningProgramFolder() {
    std::error_code error;
    // The system's own link names the program file however the program was called. When it cannot
    // be read the folder is empty, and showSystemWideFiles() then returns false.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(program.parent_path().string());
}

bool showSystemWideFiles(const std::string& programFolder, const std::string& installFolder) {
    const std::filesystem::path layout(TUNESCOUT_SYSTEM_PROGRAMS);
    const std::filesystem::path programs(programFolder);
    std::filesystem::path prefix = programs;
    // Goes up one folder for each part of the layout: with "lib/tunescout", "/usr/lib/tunescout"
    // gives "/usr" after two steps.
    for (auto part = layout.begin(); part != layout.end(); ++part)
        prefix = prefix.parent_path();
    // Going up succeeds for other folders too: "/opt/a/b" would give "/opt". Only when the layout
    // put back onto the prefix yields the same folder is this a system-wide copy.
    if (prefix.empty() || prefix / layout != programs)
        return false;
    platform::showInstalledFiles(installFolder, {programs.string(), (prefix / TUNESCOUT_SYSTEM_DATA).string()});
    return true;
}

std::string probeInstallFolder(const std::string& programs, const std::string& product) {
    const char* p = programs.c_str();
    const char* name = product.c_str();
    // With "\Program Files" and "Tunescout" the file tried is "\Program
    // Files\Tunescout\Tunescout", and the folder returned is "\Program Files\Tunescout".
    if (isRunningCopy(platform::format("%s\\%s\\%s", p, name, name)))
        return platform::format("%s\\%s", p, name);
    store::EnumerateStorageCards();
    for (int i = 0; i < store::StorageCardCount(); ++i) {
        std::string card = store::StorageCardName(i);
        // The programs folder brings its own leading backslash, so none is put after the card's
        // name: a card "Card" gives "\Card\Program Files\Tunescout\Tunescout".
        if (isRunningCopy(platform::format("\\%s%s\\%s\\%s", card.c_str(), p, name, name)))
            return platform::format("\\%s%s\\%s", card.c_str(), p, name);
    }
    return {};
}

std::string findBackgroundBitmap(const std::string& programs, const std::string& product) {
    std::string path = platform::format("%s\\%s\\%s", programs.c_str(), product.c_str(), kBackgroundFileName);
    if (platform::canOpenForReading(path))
        return path;
    // The first card is asked for only when there is one. A path is returned either way, so a
    // result that is not empty does not prove that the picture exists.
    std::string card = store::StorageCardCount() > 0 ? store::StorageCardName(0) : std::string();
    return platform::format("\\%s%s\\%s\\%s", card.c_str(), programs.c_str(), product.c_str(), kBackgroundFileName);
}

int startProgram(ProgramRun& run) {
    run.moduleFolder = runningProgramFolder();
    i18n::LanguageState& language = run.language;
    language.texts = programTexts();
    language.code = "eng";
    // The product name is also the folder and file name in the paths below, so the texts have to
    // be loaded first.
    language.files.productName = language.texts.text(kProductNameText).toStdString();
    std::string programs = platform::programFilesFolder();
    const std::string& product = language.files.productName;
    // Has to come before the probe, which finds a system-wide copy only once its files show in
    // this folder. The result is not needed, as the probe runs the same way for every copy.
    showSystemWideFiles(run.moduleFolder.toStdString(), platform::format("%s\\%s", programs.c_str(), product.c_str()));
    language.files.installFolder = probeInstallFolder(programs, product);
    store::SetInstallFolder(language.files.installFolder);

    // Declared before the window and so destroyed after it: the lock is held until the window is
    // gone. A second copy leaves here before it prepares the database.
    SingleInstance instance;
    if (instance.check() != SingleInstance::Outcome::Alone)
        return kAnotherInstanceExitCode;

    // Set before PrepareStore(), which may have to ask the question.
    store::SetQuestionHandler(askUseCard, language.texts.text(kUseCardText).toStdString(),
                              language.texts.text(kQuestionText).toStdString());
    store::PrepareStore(1);
    run.backgroundBitmapPath = findBackgroundBitmap(programs, product);

    std::unique_ptr<MainWindow> window = MainWindow::create(language, run.backgroundBitmapPath, run.moduleFolder);
    if (!window) {
        std::fprintf(stderr, "Tunescout: the main window cannot be made: menu resource %d is missing\n",
                     language.menuId);
        return kNoMainWindowExitCode;
    }
    // A guarded pointer: the window dies when this function returns while run may live on, and the
    // pointer then reads as null.
    run.mainWindow = window.get();
    window->show();
    // Until this call a later start finds nobody listening and keeps asking, so a slow store
    // preparation only delays its answer within its waiting time.
    instance.answerLaterStarts(*window);
    window->startSupervision();
    return QApplication::exec();
}

int startProgram() {
    ProgramRun run;
    return startProgram(run);
}

int runProgram(int argc, char** argv) {
    // Read first, so that a bad setting ends the program before a desktop is needed.
    platform::settings();
    qInstallMessageHandler(reportMissingDesktop);
    QApplication app(argc, argv);
    // Back to Qt's own handler: the other one would report any later fatal message as a missing
    // desktop.
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("Tunescout");
    // The program ends only through its main window's destroy handling.
    QApplication::setQuitOnLastWindowClosed(false);
    return startProgram();
}

}  // namespace shell
