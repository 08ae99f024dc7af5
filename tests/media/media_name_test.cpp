#include "media/media_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test suite of RFC 1320, appendix A.5.
TEST(GetNames, Md4MatchesTheRfc1320TestSuite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "043f8582f241db351ce627e153e7f0e4"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::Md4Hex(c.text), c.digest) << "MD4(\"" << c.text << "\")";
}

TEST(GetNames, VideoNameCutsTheIdAndBlanksWhatAFileNameMayNotHold) {
    const std::string id64(64, 'v');
    struct Case {
        std::string id;
        std::string name;
    };
    const Case cases[] = {
        {"abc123", "abc123.flv"},
        {"ab/cd:ef", "ab cd ef.flv"},
        {"\\/:*?\"<>|", "         .flv"},
        {id64, id64 + ".flv"},
        {id64 + "tail/", id64 + ".flv"},
        {"", ".flv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::VideoFileName(c.id), c.name) << "id: " << c.id;
}

TEST(GetNames, WebNameIsTheDigestOfTheAddressAndItsExtension) {
    struct Case {
        std::string address;
        std::string extension;  // what follows the digest and the dot
    };
    const Case cases[] = {
        {"http://music.example/songs/song.mp3", "mp3"},
        {"http://music.example/songs/live.set.wma", "wma"},
        {"http://music/song", ""},          // no dot at all
        {".mp3", ""},                       // a dot in the first place does not count
        {"a.", ""},
        {"http://h/a..", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> name = media::WebFileName(c.address, " ");
        ASSERT_TRUE(name) << c.address;
        EXPECT_EQ(*name, media::Md4Hex(c.address) + "." + c.extension) << c.address;
        EXPECT_EQ(media::AddressExtension(c.address), c.extension) << c.address;
    }
}

TEST(GetNames, WebNameRefusesAnExtensionThatCannotBeAFileNamePart) {
    for (const char* address : {"http://h/a.b/c", "http://h/x.mp3?id=1", "http://h/a.b\\..\\..\\c",
                                "http://h/a.b/../../etc/passwd", "http://h/x.m:p3", "http://h/x.mp3|"})
        EXPECT_FALSE(media::WebFileName(address, " ")) << address;
}

// The type a source named (the row's Description) stands in only where the
// address has no usable extension, and only when it is a known audio type.
TEST(GetNames, WebNameTakesTheRowsAudioTypeOnlyWhereTheAddressHasNoExtension) {
    const char* jamendo = "https://mp3d.jamendo.com/download/track/1234/mp32/";
    const char* storage = "https://prod-1.storage.jamendo.com/?trackid=1234&format=mp31";
    struct Case {
        std::string address;
        std::string fileType;
        std::optional<std::string> extension;  // nullopt: no name
    };
    const Case cases[] = {
        // An address with an extension keeps its name, whatever the row says.
        {"http://music.example/songs/song.mp3", "ogg", "mp3"},
        {"http://music.example/songs/song.wma", "../../x", "wma"},
        {"http://music.example/songs/page.php", "mp3", "php"},
        // Without one, the row's type names the file.
        {jamendo, "mp3", "mp3"},
        {storage, "mp3", "mp3"},
        {"http://h/x.mp3?id=1", "mp3", "mp3"},
        {"http://localhost/track/5", "ogg", "ogg"},
        {"http://localhost/track/5", "midi", "midi"},
        // Without a known type, the rule is the address's alone.
        {"http://localhost/track/5", " ", ""},
        {"http://localhost/track/5", "", ""},
        {jamendo, " ", std::nullopt},
        {jamendo, "MP3", std::nullopt},
        {jamendo, "mp3 ", std::nullopt},
        {jamendo, "exe", std::nullopt},
        {jamendo, "mp3/../../x", std::nullopt},
        {jamendo, "/etc/passwd", std::nullopt},
        {storage, "A song for you", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::string> name = media::WebFileName(c.address, c.fileType);
        ASSERT_EQ(name.has_value(), c.extension.has_value()) << c.address << " / \"" << c.fileType << "\"";
        if (name) {
            EXPECT_EQ(*name, media::Md4Hex(c.address) + "." + *c.extension) << c.address << " / " << c.fileType;
        }
    }
}

}  // namespace

namespace {

TEST(GetNames, APreviewAndAFullDownloadOfOneItemNeverShareAFile) {
    const std::string name = "3f2a9c0b1d4e5f60718293a4b5c6d7e8.mp3";
    EXPECT_EQ(media::DownloadFileName(name, false), name + ".preview.part");
    EXPECT_EQ(media::DownloadFileName(name, true), name + ".full.part");
}

}  // namespace
