// Prints what the store's lookups cost with 1,000 and with 100,000 music rows
// spread over 256 queries: InsertMusic, the search dialog's refresh (one
// CountValidMusic per query), listing a query of 1,000 items, NextPendingMusic.
#include "platform/settings.h"
#include "store/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

constexpr int kQueries = 256;
constexpr int kListedQuery = 1;  // holds 1,000 items at both sizes

int rowCount = 0;

// Adds rows until the table holds `target`: the first 1,000 belong to the
// listed query, the rest are spread over the other queries; every tenth wants a preview.
void fillTo(int target) {
    store::ExecuteStatement("BEGIN;");
    for (; rowCount < target; ++rowCount) {
        int query = rowCount < 1000 ? kListedQuery : 2 + rowCount % (kQueries - 1);
        int resolution = rowCount % 10 == 0 ? 2 : 1;
        int id = 0, existed = 0;
        store::InsertMusic(query, rowCount % 2, resolution, "item-" + std::to_string(rowCount), "A title",
                           180, "A description of the item", 6, id, existed);
    }
    store::ExecuteStatement("COMMIT;");
}

struct Figures {
    double insertUs, refreshUs, listUs, nextPendingUs;
};

Figures measure(std::mt19937& random) {
    Figures f{};
    const int inserts = 200;
    auto start = Clock::now();
    for (int i = 0; i < inserts; ++i) {
        int id = 0, existed = 0;
        store::InsertMusic(2 + i % (kQueries - 1), 0, 1, "extra-" + std::to_string(rowCount++), "t", 1, "d", 6, id,
                           existed);
    }
    f.insertUs = microsSince(start) / inserts;

    const int refreshes = 20;
    start = Clock::now();
    long total = 0;
    for (int r = 0; r < refreshes; ++r)
        for (int q = 1; q <= kQueries; ++q)
            total += store::CountValidMusic(q);
    f.refreshUs = microsSince(start) / refreshes;
    if (total == 0)
        std::printf("warning: nothing counted\n");

    const int lists = 50;
    start = Clock::now();
    for (int l = 0; l < lists; ++l) {
        int seen = 0;
        store::ListMusicOfQuery(kListedQuery, 1, [&](const store::MusicRow&) {
            return ++seen < 1000 ? store::RowAction::Accept : store::RowAction::End;
        });
    }
    f.listUs = microsSince(start) / lists;

    const int lookups = 2000;
    std::uniform_int_distribution<int> bound(-1, rowCount);
    start = Clock::now();
    for (int i = 0; i < lookups; ++i) {
        store::PendingMusic p;
        store::NextPendingMusic(1, bound(random), p);
    }
    f.nextPendingUs = microsSince(start) / lookups;
    return f;
}

}  // namespace

int main() {
    std::string root = (std::filesystem::temp_directory_path() / "tunescout-store-bench").string();
    std::filesystem::remove_all(root);
    setenv("TUNESCOUT_DEVICE_ROOT", root.c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    std::fclose(stderr);  // the CREATE TABLE lines of a start are not figures
    store::PrepareStore(1);
    for (int q = 1; q <= kQueries; ++q) {
        int id = 0;
        store::SaveQuery("query " + std::to_string(q), 1, 2, 20, 6, id);
    }
    std::mt19937 random(42);
    fillTo(1000);
    Figures small = measure(random);
    fillTo(100000);
    Figures large = measure(random);

    std::printf("%-34s %14s %14s %8s\n", "operation", "1,000 rows", "100,000 rows", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-34s %11.1f us %11.1f us %7.2fx\n", what, a, b, b / a);
    };
    line("InsertMusic (own transaction)", small.insertUs, large.insertUs);
    line("refresh: 256 x CountValidMusic", small.refreshUs, large.refreshUs);
    line("ListMusicOfQuery, 1,000 items", small.listUs, large.listUs);
    line("NextPendingMusic", small.nextPendingUs, large.nextPendingUs);
    std::filesystem::remove_all(root);
    return 0;
}
