#pragma once
// What the desktop program's tests share: a clean program state for each
// test, the environment of the programs they start, and program copies.

#include "temp_device.h"

#include "i18n/language_state.h"

#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

namespace shelltest {

// A test starts from a clean program: no window, no dialogs, no workers,
// the built-in resources, the store's locations forgotten.
void resetProgramState();

// The language of a new start: English, the program's texts, no catalogue,
// the product "Tunescout" installed in installFolder (empty: not installed).
i18n::LanguageState englishLanguage(const std::string& installFolder = "");

// This process and the programs it starts use device, with its storage
// cards, at timeScale.
void useDevice(const testsupport::TempDevice& device, double timeScale = 0);

// The runtime folder of this test and its children (locks and sockets), and
// test-mode standard paths; call once per test program.
void isolateRuntimeFolder(const QTemporaryDir& folder);

// Copies a program file (host paths), keeping it executable.
void copyProgram(const std::string& from, const std::string& to);

// The built desktop program and workers.
std::string builtProgram(const char* name);

// True when no process with this id exists any more.
bool processGone(int pid);

// Runs step every 20 ms on the event loop until it returns true; stops when
// destroyed. A test drives a modal dialog with it.
class WhenReady {
public:
    explicit WhenReady(std::function<bool()> step);

private:
    QTimer timer_;
    std::function<bool()> step_;
};

// Ends, after ten seconds, whatever a test left open: the program's open
// dialogs and a message box. So no test can hang; does nothing once
// destroyed.
class Fallback {
public:
    Fallback();

private:
    QTimer timer_;
};

}  // namespace shelltest
