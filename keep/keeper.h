#pragma once
// The user's music folder: each retrieved Full copy is also placed there, as
// "<music folder>/<search words>/<Title>.<ext>", tagged with what its source
// says and credited in the folder's CREDITS.txt. The data folder's copy stays
// as it was downloaded; nothing here ever removes a file of the music folder.

#include <string>

namespace keep {

// Places the item's Full copy, retrieved into the data folder (a device path),
// into the music folder (TUNESCOUT_MUSIC_DIR). Once per item: an item placed
// before, whose copy the user may have moved or deleted since, is not placed
// again. True when placed; false when the music folder is off, the item is
// placed already or not retrieved, or placing failed (a trace line says why;
// the next start tries again).
bool KeepFullCopy(const std::string& dataFolder, int queryId, int id);

// One pass over the retrieved Full copies that were never placed (retrieved
// before the music folder was there, or while placing failed). The number
// placed.
int KeepMissingCopies(const std::string& dataFolder);

}  // namespace keep
