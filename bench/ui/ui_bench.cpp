// Prints what the two list refreshes of the desktop program cost on the
// window's thread, with 256 saved searches over 1,000 and over 100,000 items:
// the search dialog's list (one count per search) and the results list in the
// Preview view for a search of 1,000 retrieved items (a file check for each);
// and the per-second update of the 1,000 lines' states in place.
#include "ui/located_music_model.h"
#include "ui/playback.h"
#include "ui/results_dialog.h"
#include "ui/search_dialog.h"
#include "i18n/language_state.h"
#include "i18n/text_ids.h"
#include "ui/text_ids.h"
#include "ui/ui_state.h"

#include "copies/copy_files.h"
#include "platform/device_fs.h"
#include "store/retrieval_attempts.h"
#include "store/store.h"
#include "window/template_dialog.h"
#include "window/text_table.h"

#include <QApplication>
#include <QListView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQueries = 256;
constexpr int kListedQuery = 1;  // holds the 1,000 retrieved items at both sizes
constexpr int kListedItems = 1000;
constexpr int kRuns = 20;

int itemCount = 0;

// The listed search's items: half videos, half web files, each with its
// preview copy on the device under the name the get worker gives it.
std::string listedMusicId(int i) {
    return i % 2 ? "video" + std::to_string(i) : "http://host/music/item " + std::to_string(i) + ".mp3";
}

void fillTo(int target) {
    store::ExecuteStatement("BEGIN;");
    for (; itemCount < target; ++itemCount) {
        bool listed = itemCount < kListedItems;
        int query = listed ? kListedQuery : 2 + itemCount % (kQueries - 1);
        std::string musicId = listed ? listedMusicId(itemCount) : "other-" + std::to_string(itemCount);
        int id = 0, existed = 0;
        store::InsertMusic(query, listed ? itemCount % 2 == 0 : 0, 2, musicId, "A title of a located item", 180,
                           "A description", 6, id, existed);
    }
    store::ExecuteStatement("UPDATE Music SET Preview = 2;");
    store::ExecuteStatement("COMMIT;");
}

// The store prints each saved search it loads; while one lives, those lines
// go to /dev/null.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        dup2(null_, STDOUT_FILENO);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(null_);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = dup(STDOUT_FILENO);
    int null_ = open("/dev/null", O_WRONLY);
};

// The median milliseconds of one call (the machine may be shared).
double millisecondsPerRun(const std::function<void()>& refresh) {
    QuietStdout quiet;
    refresh();  // warm
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        auto start = Clock::now();
        refresh();
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(runs.begin(), runs.begin() + kRuns / 2, runs.end());
    return runs[kRuns / 2];
}

struct Figures {
    double searchList;
    double counts;
    double previewList;
    int previewLines;
    double previewStates;
    double previewStatesAfterFiling;
};

// Sets a folder's modification time: seconds before now, as a folder that
// settled looks, or now, as one a copy was just filed into.
void setFolderTime(const std::string& deviceFolder, int secondsAgo) {
    std::string host = platform::hostPath(deviceFolder);
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= secondsAgo;
    struct timespec times[2] = {now, now};
    utimensat(AT_FDCWD, host.c_str(), times, 0);
}

// The per-second update of the results list's states, as the refresh timer
// runs it: with the data and copy folders settled, the files are looked at
// only where a copy is wanted; just after a copy was filed, every listed
// copy in that folder is looked at again.
double stateUpdate(ui::ResultsDialog& results, bool copyJustFiled) {
    auto* model = qobject_cast<ui::LocatedMusicModel*>(results.listView(40048)->model());
    std::string data = store::GetDataFolder();
    for (const std::string& folder : {data, data + "\\Preview"})
        setFolderTime(folder, 60);
    return millisecondsPerRun([&] {
        if (copyJustFiled)
            setFolderTime(data + "\\Preview", 0);
        model->updateStates(copies::NowMs());
    });
}

Figures measure(ui::SearchDialog& search, ui::ResultsDialog& results) {
    Figures f{};
    f.searchList = millisecondsPerRun([&] { search.refreshSavedQueries(); });
    f.counts = millisecondsPerRun([] {
        for (int q = 1; q <= kQueries; ++q)
            store::CountValidMusic(q);
    });
    f.previewList = millisecondsPerRun([&] { results.refreshResults(); });
    f.previewLines = results.listCount(40048);
    f.previewStates = stateUpdate(results, false);
    f.previewStatesAfterFiling = stateUpdate(results, true);
    return f;
}

// The preview copies of the listed search, as the get worker files them: a
// plain video id with ".flv", a web file under the name playback looks for.
void writePreviewCopies(const std::string& dataFolder) {
    std::string folder = platform::hostPath(dataFolder + "\\Preview");
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kListedItems; ++i) {
        std::string musicId = listedMusicId(i);
        std::string path = i % 2 ? folder + "/" + musicId + ".flv" : platform::hostPath(*ui::MediaFilePath(2, musicId, " "));
        std::ofstream(path) << "copy";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "tunescout-ui-bench").string();
    std::filesystem::remove_all(root);
    setenv("TUNESCOUT_DEVICE_ROOT", root.c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::fclose(stderr);  // the CREATE TABLE lines of a start are not figures
    store::PrepareStore(1);
    for (int q = 1; q <= kQueries; ++q) {
        int id = 0;
        store::SaveQuery("query " + std::to_string(q), 1, 2, 20, 6, id);
    }
    fillTo(kListedItems);
    writePreviewCopies(store::GetDataFolder());
    i18n::LanguageState language;
    i18n::addTextSlots(language.texts);
    ui::addTextSlots(language.texts);
    ui::UiState state(language.texts);
    state.results.view = store::kPreview;
    state.currentQuery = kListedQuery;
    // The search dialog's suspension is a mark here: no worker runs.
    class Mark : public ui::SearchSuspension {
    public:
        bool searchSuspended() const override { return false; }
        void suspendSearch(bool) override {}
    } mark;
    ui::SearchDialog* search = nullptr;
    ui::ResultsDialog* results = nullptr;
    {
        QuietStdout quiet;
        search = ui::SearchDialog::open(state, mark, language, {});
        results = ui::ResultsDialog::open(nullptr, state, language, {});
    }
    if (!search || !results)
        return 1;
    Figures small = measure(*search, *results);
    fillTo(100000);
    Figures large = measure(*search, *results);
    // The Links view with every other item wanted again and failing: each line
    // looks for a download, and the failures come along from their table.
    state.results.view = store::kLinks;
    results->refreshResults();
    store::ExecuteStatement("BEGIN;");
    for (int i = 0; i < kListedItems; i += 2) {
        int id = i + 1;  // Ids count from 1 in insert order
        store::ExecuteStatement("UPDATE Music SET Preview = 1 WHERE Id = " + std::to_string(id) + ";");
        store::RecordRetrievalFailure({kListedQuery, id, 2, 0, store::RetrievalOutcome::Failed, 0, 0, 404, 0});
    }
    store::ExecuteStatement("COMMIT;");
    double linksStates = stateUpdate(*results, false);

    std::printf("%-44s %12s %14s %8s\n", "refresh (256 saved searches)", "1,000 items", "100,000 items", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-44s %9.2f ms %11.2f ms %7.2fx\n", what, a, b, b / a);
    };
    line("search list: 256 lines with their counts", small.searchList, large.searchList);
    line("  of which the 256 counts in the database", small.counts, large.counts);
    line("results list, Preview: 1,000 file checks", small.previewList, large.previewList);
    line("state update, Preview: 1,000 lines", small.previewStates, large.previewStates);
    line("  the same just after a copy was filed", small.previewStatesAfterFiling, large.previewStatesAfterFiling);
    std::printf("%-44s %12s %11.2f ms\n", "state update, Links: 500 retrieved, 500 failing", "", linksStates);
    std::printf("results lines listed: %d and %d (1,000 items and the blank line)\n", small.previewLines,
                large.previewLines);
    std::filesystem::remove_all(root);
    return 0;
}
