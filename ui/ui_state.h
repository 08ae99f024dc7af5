#pragma once
// The search and results dialogs' state for the whole run of the program: it
// starts with the values below, survives closing and reopening a dialog, and
// is stored nowhere else.

#include <string>
#include <vector>

namespace ui {

struct SearchSettings {
    int wordMode = 1;     // the QueryType of a saved search: 1 all words, 2 any word, 4 exact phrase
    int resolution = 2;   // 1 links, 2 preview, 3 full
    int maxResults = 20;  // 1 to 1000
    int previewTime = 6;  // seconds, 1 to 1000
    int selectedPosition = -1;  // selected line of the saved-queries list
    int selectedSlot = -1;      // query list slot shown by that line
};

struct ResultsState {
    int view = 1;  // 1 links, 2 preview, 3 full
    bool autoPlay = true;
    int selectedPosition = -1;
    int deleteTarget = 0;     // the line the user selected last; -1 after a delete
    int lastListedQuery = 0;  // the query whose items the list box last received
};

// One item of the located-music list.
struct LocatedMusic {
    int id = 0;
    int length = 0;
    std::string title;
    std::string description;
    std::string musicId;
};

struct UiState {
    SearchSettings search;
    ResultsState results;
    // The saved search whose items the results dialog shows, or -1.
    int currentQuery = -1;
    // The items the results list shows, in its order.
    std::vector<LocatedMusic> locatedMusic;
    // Device path of the file last handed to the desktop; empty at start.
    std::string lastStartedPath;
};

// The subsystem's one state.
UiState& uiState();

// Back to the start values (tests).
void resetUiState();

}  // namespace ui
