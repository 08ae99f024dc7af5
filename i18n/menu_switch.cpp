/*
 * Maps a language code to a menu resource and puts that menu on the main window, recording it in
 * the language state.
 */
#include "i18n/menu_switch.h"

#include "i18n/language_state.h"
#include "i18n/languages.h"

#include "window/main_window_base.h"
#include "window/menu_bar.h"

namespace i18n {

int menuResourceFor(std::string_view code) {
    // English must be caught first: its place in the table would otherwise give 53001 instead of
    // the program's own menu.
    if (isEnglish(code))
        return kEnglishMenu;
    int menuId = languageMenuId(code);
    return menuId == 0 ? 0 : menuId + 1;
}

bool switchMenuBar(LanguageState& language, std::string_view code) {
    int menuId = menuResourceFor(code);
    window::MainWindowBase* main = language.mainWindow;
    if (menuId == 0 || menuId == language.menuId || !main)
        return false;
    QMenuBar* bar = window::createMenuBar(menuId, main);
    if (!bar)
        return false;
    // The state changes only once the new bar exists, so a failed creation leaves the old bar,
    // pointer and id in agreement.
    main->installMenuBar(bar);
    language.currentMenu = bar;
    language.menuId = menuId;
    return true;
}

}  // namespace i18n
