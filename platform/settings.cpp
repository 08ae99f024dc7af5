/*
 * Turns environment variables into one checked settings object that the whole process shares.
 * parseSettings asks a lookup function for each variable, leaves the built-in default where one is
 * not set, and stops at the first bad value with a one-line error. settings() runs that parse at
 * most once, behind a once-flag, and ends the process if it fails. setSettings stores a ready
 * object and uses up the same flag, so the environment is not read after it. Storing a new object
 * destroys the earlier one, so references obtained from settings() before that call must no longer
 * be used.
 */
#include "platform/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// A relative XDG_DATA_HOME counts as not set. With HOME unset or empty as well, the result is
// "/tmp/.local/share/Tunescout/device", so there is always a folder to return.
std::string defaultDeviceRoot(const EnvLookup& lookup) {
    const char* xdg = lookup("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/Tunescout/device";
    const char* home = lookup("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/Tunescout/device";
}

bool isServiceUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0)
            return url[s.size()] != '/';
    }
    return false;
}

// The name becomes a folder directly under the device root, so path separators and the two dot
// names are refused. "=" is refused because it ends the name in the card list. The length is
// counted in bytes.
bool isCardName(const std::string& name) {
    if (name.empty() || name.size() > kMaxCardNameLength || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/=") == std::string::npos;
}

// Reads "name" or "name=/folder" entries separated by ";". "Music=/srv/m;;Backup" gives two cards,
// the second with an empty hostFolder. Empty text gives an empty list, which is not the same as
// nullopt: nullopt here means a bad entry.
std::optional<std::vector<CardSpec>> parseCards(const std::string& text, std::string& error) {
    std::vector<CardSpec> cards;
    size_t start = 0;
    // The last entry sets end to the text's size and start to one past it, which ends the loop. A
    // start equal to the size is still valid for substr and gives an empty entry, as after a
    // closing ";".
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        CardSpec card;
        size_t eq = entry.find('=');
        // Without "=", eq is npos and substr takes the whole entry. Only the first "=" splits, so
        // a folder may contain more of them.
        card.name = entry.substr(0, eq);
        if (eq != std::string::npos)
            card.hostFolder = entry.substr(eq + 1);
        if (!isCardName(card.name)) {
            error = "TUNESCOUT_STORAGE_CARDS: bad card name '" + card.name + "'";
            return std::nullopt;
        }
        if (eq != std::string::npos && (card.hostFolder.empty() || card.hostFolder[0] != '/')) {
            error = "TUNESCOUT_STORAGE_CARDS: card '" + card.name + "' needs an absolute folder after '='";
            return std::nullopt;
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

// A lone "/" stays, so the root folder does not turn into an empty string, which stands for "no
// folder" elsewhere here.
void dropTrailingSlashes(std::string& folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
}

// XDG_MUSIC_DIR of a user-dirs.dirs file: a quoted "$HOME/..." or absolute
// folder (the only forms the file may hold), backslash escapes undone. Empty
// when the file has none, another form, or names the home folder itself
// (which is how the file turns a folder off).
std::string userDirsMusicFolder(const std::string& file, const std::string& home) {
    // A file that cannot be opened yields no lines, which ends in the same empty result as a file
    // without the key.
    std::ifstream in(file);
    std::string line;
    std::string found;
    const std::string key = "XDG_MUSIC_DIR=\"";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value;
        bool closed = false;
        // Reads up to the first unescaped quote; the rest of the line is ignored. A backslash that
        // ends the line is kept as a character. A line without a closing quote is dropped and
        // leaves an earlier value in force.
        for (size_t i = start + key.size(); i < line.size() && !closed; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                value += line[++i];
            else if (line[i] == '"')
                closed = true;
            else
                value += line[i];
        }
        if (closed)
            found = value;  // the last line wins, as in a shell
    }
    std::string folder;
    // The character after "$HOME" is checked so that "$HOMEWORK/x" is not expanded. With home
    // "/home/u", "$HOME/Music" becomes "/home/u/Music"; with no home folder it becomes empty.
    if (found.rfind("$HOME", 0) == 0 && (found.size() == 5 || found[5] == '/'))
        folder = home.empty() ? "" : home + found.substr(5);
    else if (!found.empty() && found[0] == '/')
        folder = found;
    dropTrailingSlashes(folder);
    // Both sides are trimmed before the comparison, so "$HOME/" is recognised as the home folder
    // too.
    std::string homeFolder = home;
    dropTrailingSlashes(homeFolder);
    return folder == homeFolder ? "" : folder;
}

}  // namespace

std::string desktopMusicFolder(const EnvLookup& lookup) {
    const char* homeValue = lookup("HOME");
    // A relative HOME is treated like a missing one, so both the default configuration folder and
    // the ~/Music fallback are then unavailable.
    std::string home = homeValue && *homeValue == '/' ? homeValue : "";
    const char* config = lookup("XDG_CONFIG_HOME");
    std::string configFolder = config && *config == '/' ? config : home.empty() ? "" : home + "/.config";
    std::string folder = configFolder.empty() ? "" : userDirsMusicFolder(configFolder + "/user-dirs.dirs", home);
    if (folder.empty() && !home.empty()) {
        dropTrailingSlashes(home);
        // The root is a case of its own to avoid a result of "//Music".
        folder = home == "/" ? "/Music" : home + "/Music";
    }
    return folder;
}

std::optional<Settings> parseSettings(const EnvLookup& lookup, std::string& error) {
    // Everything is collected in a local object, so a failure part way through hands no
    // half-filled settings to the caller.
    Settings s;
    if (const char* root = lookup("TUNESCOUT_DEVICE_ROOT")) {
        s.deviceRoot = root;
        if (s.deviceRoot.empty() || s.deviceRoot[0] != '/') {
            error = "TUNESCOUT_DEVICE_ROOT: must be an absolute folder, got '" + s.deviceRoot + "'";
            return std::nullopt;
        }
    } else {
        s.deviceRoot = defaultDeviceRoot(lookup);
    }
    while (s.deviceRoot.size() > 1 && s.deviceRoot.back() == '/')
        s.deviceRoot.pop_back();

    // An unset variable leaves storageCards at nullopt, which selects the removable media; a set
    // but empty one gives an empty list, meaning no cards.
    if (const char* cards = lookup("TUNESCOUT_STORAGE_CARDS")) {
        s.storageCards = parseCards(cards, error);
        if (!s.storageCards)
            return std::nullopt;
    }
    // Without a user name the list stays empty. It is filled even when cards are configured.
    if (const char* user = lookup("USER"); user && *user)
        s.removableMediaFolders = {std::string("/media/") + user, std::string("/run/media/") + user};

    // Each row points at the field of s that it fills, so one loop can apply the same checks to
    // all the addresses.
    struct UrlSetting {
        const char* name;
        std::string* value;
        bool emptyTurnsOff;  // set but empty: the service is not used
    };
    for (UrlSetting u : {UrlSetting{"TUNESCOUT_YOUTUBE_URL", &s.youtubeUrl, false},
                         UrlSetting{"TUNESCOUT_GOOGLE_URL", &s.googleUrl, false},
                         UrlSetting{"TUNESCOUT_ARCHIVE_URL", &s.archiveUrl, true},
                         UrlSetting{"TUNESCOUT_OPENVERSE_URL", &s.openverseUrl, true}}) {
        const char* value = lookup(u.name);
        if (!value)
            continue;
        // For rows without emptyTurnsOff an empty value goes on to isServiceUrl and is refused
        // there.
        if (u.emptyTurnsOff && !*value) {
            u.value->clear();
            continue;
        }
        std::string url = value;
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        if (!isServiceUrl(url)) {
            error = std::string(u.name) + ": must be an http:// or https:// address, got '" + value + "'";
            return std::nullopt;
        }
        *u.value = url;
    }

    if (const char* scale = lookup("TUNESCOUT_TIME_SCALE")) {
        char* end = nullptr;
        double v = std::strtod(scale, &end);
        // The empty text needs its own test, since strtod then stops at the terminator just as it
        // does after a full number. A non-zero *end catches "1.5x", and isfinite catches "inf" and
        // "nan", which strtod accepts.
        if (!*scale || *end || !std::isfinite(v) || v < 0) {
            error = std::string("TUNESCOUT_TIME_SCALE: must be a number of 0 or more, got '") + scale + "'";
            return std::nullopt;
        }
        s.timeScale = v;
    }

    // Set but empty differs from unset: the first turns the copies off, the second falls back to a
    // Tunescout folder in the desktop's music folder. Without a home folder that fallback can be
    // empty too, and musicDir then stays off.
    if (const char* music = lookup("TUNESCOUT_MUSIC_DIR")) {
        s.musicDir = music;  // set but empty: off
        if (!s.musicDir.empty() && s.musicDir[0] != '/') {
            error = "TUNESCOUT_MUSIC_DIR: must be an absolute folder, or empty to turn it off, got '" +
                    s.musicDir + "'";
            return std::nullopt;
        }
        dropTrailingSlashes(s.musicDir);
    } else if (std::string desktop = desktopMusicFolder(lookup); !desktop.empty()) {
        s.musicDir = desktop == "/" ? "/Tunescout" : desktop + "/Tunescout";
    }

    // Being set is what counts: an empty value or "0" also turns tracing on.
    s.trace = lookup("TUNESCOUT_TRACE") != nullptr;
    return s;
}

namespace {
std::once_flag loaded;
std::unique_ptr<Settings> current;

void loadFromEnvironment() {
    // Covers a setSettings that has stored its object but not yet used up the flag; that object
    // must win over the environment.
    if (current)
        return;
    std::string error;
    auto parsed = parseSettings([](const char* name) { return std::getenv(name); }, error);
    if (!parsed) {
        std::fprintf(stderr, "Tunescout: %s\n", error.c_str());
        std::exit(2);
    }
    current = std::make_unique<Settings>(std::move(*parsed));
}
}  // namespace

const Settings& settings() {
    // Threads that arrive during the first load wait here until it is done, so current is set
    // before it is dereferenced.
    std::call_once(loaded, loadFromEnvironment);
    return *current;
}

void setSettings(Settings s) {
    // The object is stored before the flag is used up, so a settings() call that finds the flag
    // used also finds an object. If the flag was used earlier, the second line does nothing.
    current = std::make_unique<Settings>(std::move(s));
    std::call_once(loaded, [] {});
}

}  // namespace platform
