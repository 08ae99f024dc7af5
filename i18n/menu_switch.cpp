#include "i18n/menu_switch.h"

#include "i18n/language_state.h"
#include "i18n/languages.h"

#include "shell/main_window_base.h"
#include "shell/menu_bar.h"
#include "shell/shell_state.h"

namespace i18n {

int menuResourceFor(std::string_view code) {
    if (isEnglish(code))
        return shell::kEnglishMenu;
    int menuId = languageMenuId(code);
    return menuId == 0 ? 0 : menuId + 1;
}

bool switchMenuBar(std::string_view code) {
    int menuId = menuResourceFor(code);
    shell::MainWindowBase* main = shell::state().mainWindow;
    if (menuId == 0 || menuId == shell::state().currentMenuId || !main)
        return false;
    QMenuBar* bar = shell::createMenuBar(menuId, main);
    if (!bar)
        return false;
    main->installMenuBar(bar);
    languageState().currentMenu = bar;
    shell::state().currentMenuId = menuId;
    return true;
}

}  // namespace i18n
