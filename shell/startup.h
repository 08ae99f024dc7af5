#pragma once
// The start of the desktop program, in its fixed order: the program's state,
// the install-folder probe, the texts, the single-instance check, the data
// store, the main window and its supervision timer, then the event loop.

#include "shell/main_window.h"

#include "i18n/language_state.h"
#include "platform/command_line.h"

#include <QPointer>
#include <QString>

#include <string>

namespace shell {

// What one run of the program holds, made by the start and handed to what
// needs it; it lives as long as the run.
struct ProgramRun {
    QString moduleFolder;              // host folder of the running program file: the workers start from it
    std::string backgroundBitmapPath;  // device path of the main window's picture
    i18n::LanguageState language;      // the texts, the language and where the program's files lie
    QPointer<MainWindow> mainWindow;
};

// A later start that brought the running copy's window to the front, that
// found another copy whose window never answered, or that could not make the
// single-instance lock, ends with -1 (255 to the shell).
constexpr int kAnotherInstanceExitCode = -1;
// The main window could not be made (its menu resource is missing).
constexpr int kNoMainWindowExitCode = 1;
// No desktop session can be reached: no platform plugin could start.
constexpr int kNoDesktopExitCode = 1;

constexpr const char* kBackgroundFileName = "Tunescout.bmp";

// The host folder of the running program file.
QString runningProgramFolder();

// A copy installed for every user runs from "<prefix>/lib/tunescout" and
// keeps its data files in "<prefix>/share/tunescout". When programFolder is
// such a folder, the files of both show in installFolder, a device path
// ("\Program Files\Tunescout"), so the install-folder probe finds the running
// copy and its files as in a copy installed into the device, while the
// database and the copies go into the user's own device. True when it is.
bool showSystemWideFiles(const std::string& programFolder, const std::string& installFolder);

// The folder that holds the running copy of the program: "<programs>\<product>"
// when "<programs>\<product>\<product>" is the running copy, else the same path
// on the first storage card whose copy is, else empty. The running copy is a
// file that can be read but not written, as a running program file is.
std::string probeInstallFolder(const std::string& programs, const std::string& product);

// "<programs>\<product>\Tunescout.bmp" when readable, else the same path on
// the first storage card of the store's list (unchecked).
std::string findBackgroundBitmap(const std::string& programs, const std::string& product);

// Qt's own command-line options, which the application object takes: how
// many words each takes ("-platform offscreen", "-reverse", "-style=Fusion").
platform::ToolkitOption qtOption(std::string_view word);

// Everything after the application object exists: the start-up steps, then
// the event loop. Returns the program's exit code; run holds what the run made.
int startProgram(ProgramRun& run);
int startProgram();

// The whole program: settings (a bad one ends it with 2), the application
// object, startProgram.
int runProgram(int argc, char** argv);

}  // namespace shell
