// Stands in for a user of the desktop program while the workers run: saves
// searches, saves them again with other settings and deletes them, through
// the store operations the search dialog uses, for a given time. Writes what
// it did and what it expects the database to hold to a ledger file:
//
//   saved ID RESOLUTION MAX PREVIEW WORDS     a new search
//   resaved ID RESOLUTION MAX PREVIEW WORDS   the same search with other settings
//   deleted ID WORDS
//   failed ACTION WORDS                       a store operation that returned 0
//   live ID RESOLUTION MAX PREVIEW WORDS      at the end: a search that must be there
//
//   stress_user SECONDS SEED LEDGER_FILE [WORDS...]
//
// The device comes from the environment, as for the programs.

#include "store/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Search {
    int id = 0;
    int resolution = 0;
    int maxResults = 0;
    int previewTime = 0;
};

class Ledger {
public:
    explicit Ledger(const std::string& path) : out_(path) {}
    bool ok() const { return static_cast<bool>(out_); }
    void write(const std::string& what, const Search& s, const std::string& words) {
        out_ << what << ' ' << s.id << ' ' << s.resolution << ' ' << s.maxResults << ' ' << s.previewTime << ' '
             << words << '\n';
        out_.flush();
    }
    void line(const std::string& text) {
        out_ << text << '\n';
        out_.flush();
    }

private:
    std::ofstream out_;
};

class User {
public:
    User(std::vector<std::string> words, unsigned seed, Ledger& ledger)
        : words_(std::move(words)), random_(seed), ledger_(ledger) {}

    // One action: a new search while fewer than half the words are saved or
    // by chance, else mostly a re-save, sometimes a delete.
    void act() {
        double r = std::uniform_real_distribution<double>(0, 1)(random_);
        if (live_.empty() || (r < 0.35 && live_.size() < words_.size()))
            saveNew();
        else if (r < 0.8)
            saveAgain();
        else
            deleteOne();
    }

    void writeExpectations() {
        for (const auto& [words, search] : live_)
            ledger_.write("live", search, words);
    }

    int saved = 0, resaved = 0, deleted = 0, failed = 0;

private:
    Search randomSettings() {
        auto pick = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); };
        // Mostly previews, some full copies, a few links only.
        int r = pick(1, 10);
        return Search{0, r <= 2 ? store::kLinks : r <= 7 ? store::kPreview : store::kFull, pick(1, 8), pick(1, 30)};
    }

    std::string pickWord(bool wantLive) {
        std::vector<std::string> candidates;
        for (const std::string& w : words_)
            if (live_.contains(w) == wantLive)
                candidates.push_back(w);
        return candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
    }

    void saveNew() {
        std::string words = pickWord(false);
        Search s = randomSettings();
        if (store::SaveQuery(words, store::kAllWords, s.resolution, s.maxResults, s.previewTime, s.id) != 1) {
            fail("save", words);
            return;
        }
        live_[words] = s;
        ledger_.write("saved", s, words);
        ++saved;
    }

    void saveAgain() {
        std::string words = pickWord(true);
        Search before = live_[words];
        Search s = randomSettings();
        while (s.resolution == before.resolution && s.maxResults == before.maxResults &&
               s.previewTime == before.previewTime)
            s = randomSettings();
        if (store::SaveQuery(words, store::kAllWords, s.resolution, s.maxResults, s.previewTime, s.id) != 1) {
            fail("resave", words);
            return;
        }
        // The same words and word mode name the saved search: it keeps its id.
        if (s.id != before.id)
            ledger_.line("moved " + std::to_string(before.id) + " " + std::to_string(s.id) + " " + words);
        live_[words] = s;
        ledger_.write("resaved", s, words);
        ++resaved;
    }

    void deleteOne() {
        std::string words = pickWord(true);
        Search s = live_[words];
        if (store::DeleteQuery(s.id) != 1) {
            fail("delete", words);
            return;
        }
        live_.erase(words);
        ledger_.line("deleted " + std::to_string(s.id) + " " + words);
        ++deleted;
    }

    // A failed operation leaves the search uncertain: it is no longer looked after.
    void fail(const std::string& action, const std::string& words) {
        ledger_.line("failed " + action + " " + words);
        live_.erase(words);
        ++failed;
    }

    std::vector<std::string> words_;
    std::mt19937 random_;
    Ledger& ledger_;
    std::map<std::string, Search> live_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: stress_user SECONDS SEED LEDGER_FILE WORDS...\n");
        return 2;
    }
    char* end = nullptr;
    long seconds = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || seconds <= 0) {
        std::fprintf(stderr, "stress_user: SECONDS must be a positive number, got '%s'\n", argv[1]);
        return 2;
    }
    Ledger ledger(argv[3]);
    if (!ledger.ok()) {
        std::fprintf(stderr, "stress_user: cannot write the ledger %s\n", argv[3]);
        return 2;
    }
    store::PrepareStore(1);
    User user(std::vector<std::string>(argv + 4, argv + argc), static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)),
              ledger);
    std::mt19937 pace(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) + 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        user.act();
        // A quick user: a few actions a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 400)(pace)));
    }
    user.writeExpectations();
    std::printf("stress_user: %d saved, %d re-saved, %d deleted, %d failed\n", user.saved, user.resaved, user.deleted,
                user.failed);
    return 0;
}
