#pragma once
// The process-wide settings, read once from the environment and inherited by
// the workers that the desktop program starts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A storage card's name has 1 to this many characters.
constexpr std::size_t kMaxCardNameLength = 63;

// One storage card: shown under "\<name>", stored in hostFolder.
struct CardSpec {
    std::string name;
    std::string hostFolder;
};

struct Settings {
    std::string deviceRoot;                           // host folder standing for "\"
    std::optional<std::vector<CardSpec>> storageCards; // nullopt: the removable media
    // Where the desktop mounts removable media: each sub-folder is one medium.
    std::vector<std::string> removableMediaFolders;
    std::string youtubeUrl = "http://www.youtube.com";
    std::string googleUrl = "http://www.google.com";
    std::string archiveUrl = "https://archive.org";   // empty: the archive search is off
    std::string openverseUrl = "https://api.openverse.org";  // empty: the Openverse search is off
    // Where retrieved Full copies are also placed for the user to keep, named
    // and tagged; empty: off.
    std::string musicDir;
    double timeScale = 1.0;                           // factor on every pause; 0 = none
    bool trace = false;                               // trace lines go to standard error
};

using EnvLookup = std::function<const char*(const char*)>;

// The desktop's music folder: XDG_MUSIC_DIR from user-dirs.dirs in the
// configuration folder (XDG_CONFIG_HOME, else ~/.config), with $HOME
// expanded; else ~/Music. Empty without a home folder.
std::string desktopMusicFolder(const EnvLookup& lookup);

// Reads the settings through lookup. On a bad value returns nullopt and sets
// error to one line that names the variable.
std::optional<Settings> parseSettings(const EnvLookup& lookup, std::string& error);

// The settings of this process, read from the environment on first use. A bad
// value prints one line on standard error and ends the process with code 2.
const Settings& settings();

// Replaces the settings of this process; for tests and for programs that read
// them early on purpose.
void setSettings(Settings s);

}  // namespace platform
