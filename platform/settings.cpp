#include "platform/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {
namespace {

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

bool isCardName(const std::string& name) {
    if (name.empty() || name.size() > kMaxCardNameLength || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/=") == std::string::npos;
}

std::optional<std::vector<CardSpec>> parseCards(const std::string& text, std::string& error) {
    std::vector<CardSpec> cards;
    size_t start = 0;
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

}  // namespace

std::optional<Settings> parseSettings(const EnvLookup& lookup, std::string& error) {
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

    if (const char* cards = lookup("TUNESCOUT_STORAGE_CARDS")) {
        s.storageCards = parseCards(cards, error);
        if (!s.storageCards)
            return std::nullopt;
    }
    if (const char* user = lookup("USER"); user && *user)
        s.removableMediaFolders = {std::string("/media/") + user, std::string("/run/media/") + user};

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
        if (!*scale || *end || !std::isfinite(v) || v < 0) {
            error = std::string("TUNESCOUT_TIME_SCALE: must be a number of 0 or more, got '") + scale + "'";
            return std::nullopt;
        }
        s.timeScale = v;
    }

    s.trace = lookup("TUNESCOUT_TRACE") != nullptr;
    return s;
}

namespace {
std::once_flag loaded;
std::unique_ptr<Settings> current;

void loadFromEnvironment() {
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
    std::call_once(loaded, loadFromEnvironment);
    return *current;
}

void setSettings(Settings s) {
    current = std::make_unique<Settings>(std::move(s));
    std::call_once(loaded, [] {});
}

}  // namespace platform
