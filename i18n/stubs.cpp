/*
 * Supplies overloads of the two help openers that take only a widget and do nothing.
 */
#include "i18n/help.h"

namespace i18n {

void openLocalHelp(QWidget*) {}
void openOnlineHelp(QWidget*) {}

}  // namespace i18n
