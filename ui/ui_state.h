#pragma once
// The search and results dialogs' state for the whole run of the program: it
// starts with the values below and survives closing and reopening a dialog.
// The main window owns it and hands it to each dialog it opens.

#include "ui/located_music_model.h"
#include "ui/playback.h"

#include "store/query_kinds.h"

namespace ui {

struct SearchSettings {
    int wordMode = store::kAllWords;  // the QueryType of a saved search
    int resolution = store::kPreview;
    int maxResults = 20;        // 1 to 1000
    int previewTime = 6;        // seconds, 1 to 1000
    int selectedPosition = -1;  // selected line of the saved-queries list
    int selectedSlot = -1;      // query list slot shown by that line
};

struct ResultsState {
    int view = store::kLinks;
    bool autoPlay = true;
    int selectedPosition = -1;
    int deleteTarget = 0;     // the line the user selected last; -1 after a delete
    int lastListedQuery = 0;  // the query whose items the list box last received
};

struct UiState {
    // The located items' states are told in the words of texts.
    explicit UiState(const window::TextTable& texts) : locatedMusic(texts) {}

    SearchSettings search;
    ResultsState results;
    // The saved search whose items the results dialog shows, or -1.
    int currentQuery = -1;
    // The items the results list shows, in its order, with their states.
    LocatedMusicModel locatedMusic;
    Playback playback;
};

}  // namespace ui
