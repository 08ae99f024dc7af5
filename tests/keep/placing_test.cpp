// Placing files into a folder: whole or not at all, never over another file.
#include "keep/placing.h"

#include "temp_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, because the stream then has nothing to give; a
// comparison with real content still fails.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Hidden names are listed as well, so a temporary file left behind shows up in the comparisons.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each case runs with an unnamed file and with a hidden temporary name (the
// road of file systems without unnamed files): both end the same.
class Placing : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        work = testsupport::makeTempFolder("keep-placing");
        source = work / "source.bin";
        // The last three bytes differ from the rest, so a copy cut short is told from a whole one.
        // The temporary stream closes with this statement, so the source is complete before a test
        // copies it.
        std::ofstream(source, std::ios::binary) << std::string(100000, 's') << "end";
        options.unnamedFile = GetParam();
    }
    void TearDown() override { testsupport::removeTree(work); }

    // The name callback gets 1 for the first try and a higher number after each clash. head is
    // empty unless a test fills it, and prepare receives the descriptor of the copy before it is
    // named.
    std::optional<keep::PlacedFile> place(const keep::Folder& folder, std::string& error,
                                          const std::function<void(int)>& prepare = [](int) {}) {
        return keep::PlaceCopy(source, head, folder, [](int clash) {
            return clash == 1 ? std::string("song.mp3") : "song (" + std::to_string(clash) + ").mp3";
        }, prepare, error, options);
    }

    fs::path work;
    fs::path source;
    std::string head;
    keep::PlaceOptions options;
};

TEST_P(Placing, CopiesIntoANewFolderAndTakesTheNextNameOnAClash) {
    keep::Folder folder((work / "music" / "blue moon").string());
    ASSERT_TRUE(folder.ok());
    // The folder and its parent exist by now, because constructing keep::Folder made them.
    std::ofstream(work / "music" / "blue moon" / "song (2).mp3") << "the user's own";
    std::string error;
    // The first round finds song.mp3 free. The second finds it taken by the first, and number 2 by
    // the user's file, so it ends at 3.
    for (const char* expected : {"song.mp3", "song (3).mp3"}) {
        auto placed = place(folder, error);
        ASSERT_TRUE(placed) << error;
        EXPECT_EQ(placed->fileName, expected);
        EXPECT_EQ(readFile(work / "music" / "blue moon" / expected), readFile(source));
    }
    EXPECT_EQ(readFile(work / "music" / "blue moon" / "song (2).mp3"), "the user's own");
    EXPECT_EQ(entries(work / "music" / "blue moon"), (std::set<std::string>{"song.mp3", "song (2).mp3", "song (3).mp3"}))
        << "no temporary file is left";
}

TEST_P(Placing, TheCopyIsChangedAloneAndShowsOnlyWhenWhole) {
    keep::Folder folder((work / "music").string());
    std::string error;
    auto placed = place(folder, error, [&](int fd) {
        // While it is prepared the copy has no name of its own in the folder.
        EXPECT_FALSE(folder.holds("song.mp3"));
        // Writing at offset 0 replaces three of the copied bytes without moving the rest, hence
        // "TAGs" below. A failed ASSERT_EQ leaves only the lambda, not the test.
        ASSERT_EQ(pwrite(fd, "TAG", 3, 0), 3);
    });
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(readFile(work / "music" / "song.mp3").substr(0, 4), "TAGs");
    EXPECT_EQ(readFile(source).substr(0, 4), "ssss") << "the source stays as it was";
}

TEST_P(Placing, AHeadComesFirstAndTheSourceWholeAfterIt) {
    keep::Folder folder((work / "music").string());
    head = std::string(4095, 'h') + "|";
    std::string error;
    auto placed = place(folder, error);
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(readFile(work / "music" / "song.mp3"), head + readFile(source));
}

TEST_P(Placing, AMissingSourceLeavesNothingAndSaysWhy) {
    keep::Folder folder((work / "music").string());
    fs::remove(source);
    std::string error;
    EXPECT_FALSE(place(folder, error));
    EXPECT_NE(error.find("source.bin"), std::string::npos) << error;
    // The folder itself remains, since keep::Folder made it; listing it would throw if it were
    // gone.
    EXPECT_TRUE(entries(work / "music").empty());
}

TEST_P(Placing, TheCreditsNameIsNeverTaken) {
    keep::Folder folder((work / "music").string());
    std::string error;
    // No such file is in the folder: the first name is refused because it is reserved, whatever
    // its case, and the callback is asked for the next one.
    auto placed = keep::PlaceCopy(source, "", folder, [](int clash) {
        return clash == 1 ? std::string("credits.txt") : "CREDITS (" + std::to_string(clash) + ").txt";
    }, [](int) {}, error, options);
    ASSERT_TRUE(placed) << error;
    EXPECT_EQ(placed->fileName, "CREDITS (2).txt");
}

// Each test of the fixture runs twice, and the parameter becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(UnnamedOrTemporary, Placing, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Unnamed" : "HiddenTemporary"; });

TEST(ReplaceFile, ReplacesInOneStepAndLeavesNoTemporaryFile) {
    fs::path work = testsupport::makeTempFolder("keep-replace");
    keep::Folder folder(work.string());
    std::string error;
    ASSERT_TRUE(keep::ReplaceFile(folder, "CREDITS.txt", "first\n", error)) << error;
    ASSERT_TRUE(keep::ReplaceFile(folder, "CREDITS.txt", "second\n", error)) << error;
    EXPECT_EQ(readFile(work / "CREDITS.txt"), "second\n");
    EXPECT_EQ(entries(work), (std::set<std::string>{"CREDITS.txt"}));
    testsupport::removeTree(work);
}

}  // namespace
