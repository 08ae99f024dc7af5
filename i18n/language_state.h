#pragma once
// The interface language of one run of the program, handed to whatever needs
// it: the texts of the text table as the current catalogue left them, the
// language's code, its catalogue and the menu bar it gave the main window.
// Every start begins in the built-in English.

#include "i18n/program_files.h"

#include "window/main_window_base.h"
#include "window/text_table.h"

#include <QMenuBar>
#include <QPointer>

#include <string>

namespace i18n {

// The menu resource of English, the menu the main window starts with.
constexpr int kEnglishMenu = 116;

struct LanguageState {
    window::TextTable texts;
    std::string code = "eng";
    // Device path of the current catalogue; empty while none is current.
    std::string cataloguePath;
    // The menu resource of the main window's menu bar; the search and results
    // dialogs make their own bars from it.
    int menuId = kEnglishMenu;
    // The menu bar made by the last switch; none before the first one. Menu
    // text lines of a catalogue change its entries.
    QPointer<QMenuBar> currentMenu;
    // The window whose menu bar follows the language and whose controls a
    // catalogue reaches; none while there is no main window.
    QPointer<window::MainWindowBase> mainWindow;
    // Where the catalogues and help pages lie.
    ProgramFiles files;
};

}  // namespace i18n
