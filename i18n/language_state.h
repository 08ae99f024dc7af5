#pragma once
// What the current language holds beyond the shell's language code and menu
// id: the current catalogue and the menu bar of the last switch. One place for
// the whole subsystem; every start begins in the built-in English.

#include <QMenuBar>
#include <QPointer>

#include <string>

namespace i18n {

struct LanguageState {
    // Device path of the current catalogue; empty while none is current.
    std::string cataloguePath;
    // The menu bar made by the last switch; none before the first one.
    // Menu text lines of a catalogue change its entries.
    QPointer<QMenuBar> currentMenu;
};

LanguageState& languageState();

}  // namespace i18n
