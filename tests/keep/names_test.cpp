// Names in the music folder, and the credits text read back.
#include "keep/credits.h"
#include "keep/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a file system refuses turns into a blank, runs of blanks shrink to one, and leading dots
// and blanks go. "/../../etc/passwd" is " .. .. etc passwd" once its slashes are blanks, and ends
// as "etc passwd". Where nothing is left, the name is Untitled.
TEST(CopyNames, HostileTitlesBecomeNamesEveryFileSystemTakes) {
    struct Case {
        std::string title;
        std::string name;
    } cases[] = {
        {"Tester Band - Blue Moon (plain)", "Tester Band - Blue Moon (plain).mp3"},
        {"AC/DC - Back\\Slash", "AC DC - Back Slash.mp3"},
        {"What? *Now*: \"yes\" <or> |no|", "What Now yes or no.mp3"},
        {"tab\there\nnew line\r\x7f end", "tab here new line end.mp3"},
        {"C1 \xc2\x85 control", "C1 control.mp3"},
        {"   many    blanks   ", "many blanks.mp3"},
        {"..hidden", "hidden.mp3"},
        {". . .dots and blanks", "dots and blanks.mp3"},
        {"/../../etc/passwd", "etc passwd.mp3"},
        {"..", "Untitled.mp3"},
        {"???", "Untitled.mp3"},
        {"", "Untitled.mp3"},
        {"bad \xff\xfe bytes \xc3", "bad bytes.mp3"},
        {"overlong \xc0\xaf slash", "overlong slash.mp3"},
        {"Café – Ñandú 日本語 🎵", "Café – Ñandú 日本語 🎵.mp3"},
        {"trailing dot.", "trailing dot..mp3"},
    };
    // Clash 1 is the first try and adds no number to the name.
    for (const Case& c : cases)
        EXPECT_EQ(keep::CopyFileName(c.title, "mp3", 1), c.name) << c.title;
}

TEST(CopyNames, LongTitlesAreCutAtACharacterBoundaryWithRoomForClashAndExtension) {
    // Two-byte characters: a cut in the middle of one would leave half a character.
    std::string title;
    for (int i = 0; i < 150; ++i)
        title += "é";
    for (int clash : {1, 2, 123}) {
        std::string name = keep::CopyFileName(title, "flac", clash);
        EXPECT_LE(name.size(), keep::kMaxNameBytes) << clash;
        std::string tail = (clash > 1 ? " (" + std::to_string(clash) + ")" : std::string()) + ".flac";
        // This has to stop the test, because a name shorter than its tail would make the
        // subtraction below wrap around.
        ASSERT_TRUE(name.ends_with(tail)) << name;
        std::string stem = name.substr(0, name.size() - tail.size());
        EXPECT_EQ(stem.size() % 2, 0u) << "whole characters only: " << name;
        // The cut loses one byte at most, when the room left for the title is odd and cannot hold
        // half an é. With a limit of 200, ".flac" leaves 195 and the stem takes 194.
        EXPECT_GE(stem.size(), keep::kMaxNameBytes - tail.size() - 1);
        EXPECT_EQ(title.compare(0, stem.size(), stem), 0);
    }
    // A cut that lands on a blank leaves no blank before the extension.
    std::string spaced = std::string(195, 'a') + " b";
    // With a limit of 200 bytes, ".mp3" leaves 196: the 195 letters and the blank, which is then
    // dropped too.
    EXPECT_EQ(keep::CopyFileName(spaced, "mp3", 1), std::string(195, 'a') + ".mp3");

    // These characters take three bytes each, so 5 bytes hold one and 6 hold both. The emoji takes
    // four, so 3 bytes hold nothing.
    EXPECT_EQ(keep::CutAtCharacter("日本", 5), "日");
    EXPECT_EQ(keep::CutAtCharacter("日本", 6), "日本");
    EXPECT_EQ(keep::CutAtCharacter("🎵x", 3), "");
}

TEST(CopyNames, ExtensionsAndReservedNames) {
    EXPECT_EQ(keep::CopyFileName("a", "", 1), "a");
    EXPECT_EQ(keep::CopyFileName("a", "", 3), "a (3)");
    EXPECT_EQ(keep::CopyFileName("a", "ogg", 2), "a (2).ogg");
    // An extension that is too long or holds a blank is left out whole, dot included, not cut or
    // mended.
    EXPECT_EQ(keep::CopyFileName("a", "averyveryverylongextension", 1), "a") << "no extension a player knows";
    EXPECT_EQ(keep::CopyFileName("a", "m p3", 1), "a");
    EXPECT_TRUE(keep::IsReservedName("CREDITS.txt"));
    EXPECT_TRUE(keep::IsReservedName("credits.TXT")) << "the same file where case does not count";
    EXPECT_FALSE(keep::IsReservedName("CREDITS (2).txt"));
}

TEST(SearchFolders, WordsAsSavedFollowTheSameRules) {
    EXPECT_EQ(keep::SearchFolderName("blue moon"), "blue moon");
    EXPECT_EQ(keep::SearchFolderName("  rock/roll : live  "), "rock roll live");
    EXPECT_EQ(keep::SearchFolderName(".."), "Untitled");
    EXPECT_EQ(keep::SearchFolderName(".hidden words"), "hidden words");
    std::string words(300, 'w');
    EXPECT_EQ(keep::SearchFolderName(words), std::string(keep::kMaxNameBytes, 'w'));
}

TEST(Credits, ParagraphsReadBackByFileNameAndKeepToOneLinePerField) {
    // The line break in the first field comes out as a blank. The fourth field shows only in the
    // paragraph below, where no page is given.
    keep::CreditFields full{"\"Blue\" by Ann is licensed under CC BY 4.0.\nTwo lines",
                            "https://creativecommons.org/licenses/by/4.0/", "https://example.test/blue", "ignored"};
    std::string a = keep::CreditsParagraph("b.mp3", full);
    EXPECT_EQ(a, "b.mp3\n\"Blue\" by Ann is licensed under CC BY 4.0. Two lines\n"
                 "Licence: https://creativecommons.org/licenses/by/4.0/\nPage: https://example.test/blue");
    std::string b = keep::CreditsParagraph("a.ogg", {"", "", "", "http://listing.test/a.ogg"});
    EXPECT_EQ(b, "a.ogg\nLicence not stated.\nSource: http://listing.test/a.ogg");

    std::string text = keep::CreditsText({{"b.mp3", a}, {"a.ogg", b}});
    EXPECT_EQ(text, b + "\n\n" + a + "\n") << "in the order of the file names";
    // Blank lines separate the paragraphs. The first line of each is its key, and the value keeps
    // that line too.
    auto read = keep::ReadCredits(text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read["a.ogg"], b);
    EXPECT_EQ(read["b.mp3"], a);
    EXPECT_EQ(keep::ReadCredits("\n\nx.mp3\nline\n\n\n\n"), (std::map<std::string, std::string>{{"x.mp3", "x.mp3\nline"}}));
    EXPECT_TRUE(keep::ReadCredits("").empty());
}

}  // namespace
