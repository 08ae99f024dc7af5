// Prints what placing a retrieved Full copy of 5 MB in the music folder costs:
// the time from the retrieved mark to the tagged copy, and the extra disk
// space the copy takes (its blocks not shared with the data folder's copy).
//
// Usage: keep_bench [work folder]   (default: a new folder under /tmp)
// The device and the music folder both lie in the work folder, so that a
// work folder on an XFS or btrfs mount measures reflinks.
#include "keep/keeper.h"

#include "media/media_name.h"
#include "platform/device_fs.h"
#include "platform/settings.h"
#include "store/store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCopies = 10;
constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

// Bytes of the file's extents that the file system shares with another file,
// and of all its extents.
struct Extents {
    std::uint64_t shared = 0;
    std::uint64_t total = 0;
};

Extents extentsOf(const fs::path& file) {
    Extents e;
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return e;
    ::fsync(fd);
    constexpr unsigned kMax = 4096;
    std::vector<char> buffer(sizeof(fiemap) + kMax * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    map->fm_start = 0;
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = kMax;
    if (::ioctl(fd, FS_IOC_FIEMAP, map) == 0)
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            e.total += map->fm_extents[i].fe_length;
            if (map->fm_extents[i].fe_flags & FIEMAP_EXTENT_SHARED)
                e.shared += map->fm_extents[i].fe_length;
        }
    ::close(fd);
    return e;
}

const char* fileSystemName(const fs::path& folder) {
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0)
        return "unknown";
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0xEF53: return "ext4";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    case 0x01021994: return "tmpfs";
    default: return "other";
    }
}

// About 5 MB of MP3: five minutes of tone at 128 kbit/s, as lame writes it (no tag).
std::string makeMp3(const fs::path& work) {
    fs::path mp3 = work / "tone.mp3";
    std::string command = "sox -n -r 44100 -c 1 -b 16 '" + (work / "tone.wav").string() +
                          "' synth 330 sine 440 && lame --quiet -b 128 '" + (work / "tone.wav").string() + "' '" +
                          mp3.string() + "'";
    if (std::system(command.c_str()) != 0)
        return "";
    fs::remove(work / "tone.wav");
    return mp3.string();
}

}  // namespace

int main(int argc, char** argv) {
    fs::path work = argc > 1 ? fs::path(argv[1]) / "keep-bench" : fs::temp_directory_path() / "keep-bench";
    fs::remove_all(work);
    fs::create_directories(work);
    std::string mp3 = makeMp3(work);
    if (mp3.empty()) {
        std::fprintf(stderr, "keep_bench: sox and lame could not make the MP3\n");
        return 1;
    }
    platform::Settings settings = platform::settings();
    settings.deviceRoot = (work / "device").string();
    settings.storageCards = std::vector<platform::CardSpec>{};
    settings.musicDir = (work / "music").string();
    platform::setSettings(settings);
    store::PrepareStore(1);
    int query = 0;
    store::SaveQuery("blue moon", store::kAllWords, store::kFull, 100, 5, query);
    std::string fullFolder = platform::hostPath(std::string(kDataFolder) + "\\Full");
    fs::create_directories(fullFolder);

    std::vector<double> millis;
    std::vector<double> markMillis;  // the mark's own commit, part of the figure
    std::uint64_t size = fs::file_size(mp3);
    std::uint64_t unshared = 0, allocated = 0;
    bool reflinks = false;
    for (int i = 0; i < kCopies; ++i) {
        std::string address = "https://example.test/track/" + std::to_string(i) + ".mp3";
        int id = 0, existed = 0;
        store::InsertMusic(query, store::kWebFile, store::kFull, address, "Tester Band - Song " + std::to_string(i),
                           static_cast<int>(size), " ", 5, id, existed);
        store::ItemDetails d;
        d.queryId = query;
        d.id = id;
        d.licence = "by-sa";
        d.licenceVersion = "4.0";
        d.licenceUrl = "https://creativecommons.org/licenses/by-sa/4.0/";
        d.creator = "Tester Band";
        d.title = "Song " + std::to_string(i);
        d.landingUrl = "https://example.test/track/" + std::to_string(i);
        d.credit = "\"Song\" by Tester Band is licensed under CC BY-SA 4.0.";
        store::SaveItemDetails(d);
        fs::copy_file(mp3, fs::path(fullFolder) / *media::WebFileName(address, " "));

        auto start = Clock::now();
        store::MarkMusicRetrieved(query, id, store::kFull);
        auto marked = Clock::now();
        bool placed = keep::KeepFullCopy(kDataFolder, query, id);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        markMillis.push_back(std::chrono::duration<double, std::milli>(marked - start).count());
        if (!placed) {
            std::fprintf(stderr, "keep_bench: copy %d was not placed\n", i);
            return 1;
        }
        fs::path copy = work / "music" / "blue moon" / ("Tester Band - Song " + std::to_string(i) + ".mp3");
        Extents e = extentsOf(copy);
        reflinks = reflinks || e.shared > 0;
        unshared += e.total - e.shared;
        allocated += e.total;
    }
    std::sort(millis.begin(), millis.end());
    std::sort(markMillis.begin(), markMillis.end());
    std::printf("file system of the work folder: %s (%s)\n", fileSystemName(work), work.c_str());
    std::printf("copy: %.2f MB MP3, %d copies placed\n", static_cast<double>(size) / 1e6, kCopies);
    std::printf("retrieved mark to tagged copy: median %.1f ms, slowest %.1f ms (goal below 100 ms)\n",
                millis[millis.size() / 2], millis.back());
    std::printf("  of which the retrieved mark's own commit: median %.1f ms\n", markMillis[markMillis.size() / 2]);
    std::printf("reflinks: %s\n", reflinks ? "yes" : "no");
    std::printf("extra disk space per copy: %.1f KB not shared with the data folder's copy, of %.1f KB allocated\n",
                static_cast<double>(unshared) / kCopies / 1024, static_cast<double>(allocated) / kCopies / 1024);
    fs::remove_all(work);
    return 0;
}
