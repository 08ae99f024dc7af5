#include "window/user_actions.h"

#include <QWidget>

namespace window {

// Searches direct children only, so a nested widget's actions are not mistaken for the control's.
UserActions* UserActions::of(const QWidget* control) {
    return control ? control->findChild<UserActions*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace window
