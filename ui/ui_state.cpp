/*
 * Hands out one function-local static state, shared by all callers.
 */
#include "ui/ui_state.h"

namespace ui {

UiState& uiState() {
    static UiState s;
    return s;
}

void resetUiState() { uiState() = UiState{}; }

}  // namespace ui
