// The get worker's copies in the user's music folder, against the fake web
// service with real MP3, Ogg Vorbis and FLAC files, read back with TagLib.
#include "get_fixture.h"

#include "keep/keeper.h"
#include "media/media_name.h"

#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/urllinkframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace gettest {
namespace {

// One second of tone in each type, made once by sox and lame.
struct Audio {
    std::string mp3;        // as lame writes it: no tag
    std::string longMp3;    // the same, 30 seconds: large enough for its tags to go into room of their own
    std::string taggedMp3;  // with ID3v1 and ID3v2 tags of its own
    std::string ogg;
    std::string flac;
    std::string wav;
};

// The static is filled on the first call and shared by the tests after it, so the encoders run
// once per process. Both sox and lame must be on the path.
const Audio& audio() {
    static const Audio files = [] {
        std::string folder = testsupport::makeTempFolder("keep-audio");
        // The commands are chained with &&, so one failure stops the rest and gives a non-zero
        // status. tone.wav has to come first, because the short files are all encoded from it.
        std::string commands = "cd '" + folder + "' && sox -n -r 44100 -c 1 -b 16 tone.wav synth 1 sine 440 && "
                               "lame --quiet tone.wav tone.mp3 && sox -n -r 44100 -c 1 -b 16 long.wav synth 30 "
                               "sine 440 && lame --quiet -b 128 long.wav long.mp3 && "
                               "lame --quiet --add-id3v2 --tt 'Old title' --ta 'Old artist' --tc 'kept comment' "
                               "tone.wav tagged.mp3 && sox tone.wav tone.ogg && sox tone.wav tone.flac";
        EXPECT_EQ(std::system(commands.c_str()), 0) << commands;
        // The values fill Audio in the order its fields are declared. All six are strings, so a
        // swapped pair would still compile and hand the tests the wrong type.
        Audio a{readHostFile(folder + "/tone.mp3"), readHostFile(folder + "/long.mp3"), readHostFile(folder + "/tagged.mp3"),
                readHostFile(folder + "/tone.ogg"), readHostFile(folder + "/tone.flac"),
                readHostFile(folder + "/tone.wav")};
        // The bytes are in memory by now, so nothing depends on the folder any more.
        testsupport::removeTree(folder);
        return a;
    }();
    return files;
}

// The tests expect these addresses character for character, final slash included, in the tags and
// in CREDITS.txt.
const std::string kBySa = "https://creativecommons.org/licenses/by-sa/4.0/";
const std::string kBy = "https://creativecommons.org/licenses/by/4.0/";
const std::string kMark = "https://creativecommons.org/publicdomain/mark/1.0/";

// What a source says of an item, as the query worker keeps it.
store::ItemDetails details(const std::string& licence, const std::string& version, const std::string& licenceUrl,
                           const std::string& creator, const std::string& title, const std::string& page,
                           const std::string& album, const std::string& credit) {
    // The query and item ids are not set here; describe() fills them in before the record is
    // saved.
    store::ItemDetails d;
    d.licence = licence;
    d.licenceVersion = version;
    d.licenceUrl = licenceUrl;
    d.creator = creator;
    d.title = title;
    d.landingUrl = page;
    d.album = album;
    d.credit = credit;
    return d;
}

// Adds a music folder of its own to the get worker's fixture. A test adds items, describes some of
// them, calls retrieveAll() and then compares the music folder with what it expects; served links
// these steps by remembering the bytes of each item.
class MusicFolder : public GetTest {
protected:
    void SetUp() override {
        GetTest::SetUp();
        music = testsupport::makeTempFolder("keep-music");
        setMusicDir(music);
    }
    void TearDown() override {
        // The setting is emptied before the folder is removed, so it doesn't go on naming a folder
        // that is gone.
        setMusicDir("");
        GetTest::TearDown();
        testsupport::removeTree(music);
    }

    static void setMusicDir(const std::string& folder) {
        // The settings are read, changed in one field and stored whole, so the other fields keep
        // their values.
        platform::Settings s = platform::settings();
        s.musicDir = folder;
        platform::setSettings(s);
    }

    // An item of query with its Full copy wanted, served as files/<file>.
    int addFullItem(int query, const std::string& file, const std::string& bytes, const std::string& title) {
        // The address is also what the store keeps as the item's MusicID, which the checks read
        // back later.
        std::string address = serveFile(file, bytes);
        int id = -1, existed = 0;
        EXPECT_EQ(store::InsertMusic(query, store::kWebFile, store::kFull, address, title,
                                     static_cast<int>(bytes.size()), " ", 5, id, existed), 1);
        // From here on retrieveAll() waits for this item, and the data folder's copy is compared
        // with these bytes.
        served[id] = bytes;
        return id;
    }
    int addFullItem(const std::string& file, const std::string& bytes, const std::string& title) {
        // queryId is read at the time of the call, so items added after a test saves a new search
        // into it belong to that search.
        return addFullItem(queryId, file, bytes, title);
    }
    // The details come by value, so setting the two ids changes only this copy. They must be saved
    // before retrieveAll(), since the tags and credits are made when the copy is placed.
    void describe(int query, int id, store::ItemDetails d) {
        d.queryId = query;
        d.id = id;
        ASSERT_EQ(store::SaveItemDetails(d), 1);
    }

    // Runs the download thread until every item served has its Full copy.
    void retrieveAll() {
        // The limit of 100 passes turns a download that never finishes into a failed test instead
        // of an endless loop.
        for (int pass = 0; pass < 100 && !allRetrieved(); ++pass)
            thread->runPass();
        ASSERT_TRUE(allRetrieved());
    }
    bool allRetrieved() const {
        // "0|2" is the flags text of an item whose Full copy has arrived. With nothing served the
        // answer is true at once, and retrieveAll() makes no pass.
        for (const auto& [id, bytes] : served)
            if (flags(id) != "0|2")
                return false;
        return true;
    }

    // The data folder's copies are the answers' bytes, untouched.
    void expectDataCopiesAsDownloaded() const {
        for (const auto& [id, bytes] : served) {
            // The file name is worked out from the stored address with the same " " that was given
            // to InsertMusic, so it leads to the copy the download wrote.
            std::string address = sql("SELECT MusicID FROM Music WHERE Id = " + std::to_string(id) + ";");
            EXPECT_TRUE(sameBytes(copyOf("Full", *media::WebFileName(address, " ")), bytes)) << address;
        }
    }

    // Every file under the music folder, relative to it.
    std::set<std::string> musicFiles() const {
        // Folders are left out, so an empty one goes unnoticed. Comparing the whole set catches a
        // surplus file as well as a missing one.
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(music))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), music).string());
        return files;
    }
    std::string musicFile(const std::string& relative) const { return readHostFile(music + "/" + relative); }
    std::string path(const std::string& relative) const { return music + "/" + relative; }

    std::string music;
    // Bytes by item id. A test that deletes a search has to clear this, or retrieveAll() would
    // wait for items that no longer exist.
    std::map<int, std::string> served;
};

std::string frameText(TagLib::ID3v2::Tag& tag, const char* id) {
    // Only the first frame with the id is read. A missing frame gives an empty string, the same as
    // a frame without text, so the checks for "no licence" accept either.
    const TagLib::ID3v2::FrameList& frames = tag.frameListMap()[id];
    if (frames.isEmpty())
        return "";
    if (auto* url = dynamic_cast<TagLib::ID3v2::UrlLinkFrame*>(frames.front()))
        return url->url().to8Bit(true);
    return frames.front()->toString().to8Bit(true);
}

// Comments by description: "description=text".
std::set<std::string> comments(TagLib::ID3v2::Tag& tag) {
    // The set makes the order of the frames irrelevant, but two identical comments count as one. A
    // comment without a description begins with the equals sign, as in "=kept comment".
    std::set<std::string> all;
    for (TagLib::ID3v2::Frame* frame : tag.frameListMap()["COMM"]) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        all.insert(comment->description().to8Bit(true) + "=" + comment->text().to8Bit(true));
    }
    return all;
}

// The Vorbis comment's fields, "KEY=value" one a line, for one comparison.
std::string fields(TagLib::Ogg::XiphComment* comment) {
    std::string text;
    // A file without a Vorbis comment gives a text of its own, so a failed comparison shows that
    // the whole comment is absent and not just its fields.
    if (!comment)
        return "no comment";
    // The map is sorted by key, so the text has a fixed order whatever order the fields have in
    // the file: ALBUM, ARTIST, COMMENT. ENCODER is passed over because it depends on the tool that
    // made the file.
    for (const auto& [key, values] : comment->fieldListMap())
        if (key != "ENCODER")
            for (const TagLib::String& value : values)
                text += key.to8Bit(true) + "=" + value.to8Bit(true) + "\n";
    return text;
}

// Six items take different paths: full details, details without a licence over old tags, no
// details, Ogg Vorbis, FLAC, and a type that gets no tags. One run places them all, so the single
// CREDITS.txt can be compared whole.
TEST_F(MusicFolder, EachTypeIsTaggedFromItsDetailsAndCredited) {
    const std::string bySaCredit = "\"Blue Moon (plain)\" by Tester Band is licensed under CC BY-SA 4.0. To view a copy "
                                   "of this license, visit " + kBySa + ".";
    // The 30-second file is used because the check of the block-aligned sound below needs one
    // large enough to be given that room.
    int plain = addFullItem("t/plain.mp3", audio().longMp3, "Tester Band - Blue Moon (plain)");
    describe(queryId, plain, details("by-sa", "4.0", kBySa, "Tester Band", "Blue Moon (plain)",
                                     "https://example.test/track/1", "Moon Set", bySaCredit));
    int retagged = addFullItem("t/tagged.mp3", audio().taggedMp3, "Old Band - Renamed");
    describe(queryId, retagged, details("", "", "", "New Band", "Renamed", "https://example.test/renamed", "",
                                        "\"Renamed\" by New Band, licence not stated: see https://example.test/renamed."));
    // This item is deliberately not described, so its title tag and credit must come from what
    // InsertMusic stored.
    int bare = addFullItem("t/bare.mp3", audio().mp3, "Someone - Stored Title");
    int vorbis = addFullItem("t/tone.ogg", audio().ogg, "Ann - Ogg Tone");
    // The licence is given in capitals here and in small letters for the first item; both must
    // come out in capitals, as "CC BY 4.0" and "CC BY-SA 4.0".
    describe(queryId, vorbis, details("BY", "4.0", kBy, "Ann", "Ogg Tone", "https://example.test/ogg", "Tones",
                                      "\"Ogg Tone\" by Ann is licensed under CC BY 4.0."));
    int lossless = addFullItem("t/tone.flac", audio().flac, "Bob - Flac Tone");
    describe(queryId, lossless, details("pdm", "1.0", kMark, "Bob", "Flac Tone", "https://example.test/flac", "",
                                        "\"Flac Tone\" by Bob is marked with Public Domain Mark 1.0."));
    // The details must still reach CREDITS.txt although the WAV copy itself stays untagged.
    int wave = addFullItem("t/tone.wav", audio().wav, "Carol - Wave");
    describe(queryId, wave, details("by", "4.0", kBy, "Carol", "Wave", "https://example.test/wav", "", "credit"));
    retrieveAll();

    EXPECT_EQ(musicFiles(), (std::set<std::string>{"blue moon/CREDITS.txt", "blue moon/Tester Band - Blue Moon (plain).mp3",
                                                   "blue moon/Old Band - Renamed.mp3", "blue moon/Someone - Stored Title.mp3",
                                                   "blue moon/Ann - Ogg Tone.ogg", "blue moon/Bob - Flac Tone.flac",
                                                   "blue moon/Carol - Wave.wav"}));
    expectDataCopiesAsDownloaded();

    {
        TagLib::MPEG::File mp3(path("blue moon/Tester Band - Blue Moon (plain).mp3").c_str());
        ASSERT_TRUE(mp3.isValid() && mp3.hasID3v2Tag());
        TagLib::ID3v2::Tag& tag = *mp3.ID3v2Tag();
        EXPECT_EQ(tag.header()->majorVersion(), 4u);
        EXPECT_EQ(frameText(tag, "TIT2"), "Blue Moon (plain)");
        EXPECT_EQ(frameText(tag, "TPE1"), "Tester Band");
        EXPECT_EQ(frameText(tag, "TALB"), "Moon Set");
        EXPECT_EQ(frameText(tag, "TCOP"), "CC BY-SA 4.0 " + kBySa);
        EXPECT_EQ(frameText(tag, "WCOP"), kBySa);
        EXPECT_EQ(frameText(tag, "WOAS"), "https://example.test/track/1");
        // Comparing the whole set shows that the credit is the only comment and carries the
        // description "Credit".
        EXPECT_EQ(comments(tag), (std::set<std::string>{"Credit=" + bySaCredit}));
        ASSERT_TRUE(mp3.audioProperties());
        // An MP3 is made of whole frames of 1152 samples, about 26 ms at 44100 Hz, and encoders
        // pad the ends, so the length can't be exactly 30000.
        EXPECT_NEAR(mp3.audioProperties()->lengthInMilliseconds(), 30000, 100) << "the sound is still there";
    }
    // The tags went into one block of room before the sound, which follows whole and block-aligned,
    // so a file system with reflinks shares it with the data folder's copy.
    EXPECT_TRUE(sameBytes(musicFile("blue moon/Tester Band - Blue Moon (plain).mp3").substr(4096), audio().longMp3));
    EXPECT_EQ(web->requests("/t/plain.mp3"), 1) << "the music folder's copy is no second download";
    {
        TagLib::MPEG::File mp3(path("blue moon/Old Band - Renamed.mp3").c_str());
        ASSERT_TRUE(mp3.isValid() && mp3.hasID3v2Tag());
        TagLib::ID3v2::Tag& tag = *mp3.ID3v2Tag();
        // The file came with "Old title" and "Old artist"; the details replace both, while the
        // comment checked below survives beside the new credit.
        EXPECT_EQ(frameText(tag, "TIT2"), "Renamed");
        EXPECT_EQ(frameText(tag, "TPE1"), "New Band");
        EXPECT_EQ(frameText(tag, "TCOP"), "") << "no licence stated, none claimed";
        EXPECT_EQ(frameText(tag, "WCOP"), "");
        EXPECT_EQ(comments(tag), (std::set<std::string>{"=kept comment", "Credit=\"Renamed\" by New Band, licence not "
                                                                          "stated: see https://example.test/renamed."}));
        EXPECT_FALSE(mp3.hasID3v1Tag()) << "an old ID3v1 tag would contradict the new one";
    }
    {
        TagLib::MPEG::File mp3(path("blue moon/Someone - Stored Title.mp3").c_str());
        ASSERT_TRUE(mp3.isValid() && mp3.hasID3v2Tag());
        TagLib::ID3v2::Tag& tag = *mp3.ID3v2Tag();
        EXPECT_EQ(frameText(tag, "TIT2"), "Someone - Stored Title") << "without details, the stored title";
        // lame wrote this file without a tag, so the title is the only frame the worker may have
        // added.
        EXPECT_EQ(tag.frameList().size(), 1u) << "and nothing else";
    }
    {
        TagLib::Ogg::Vorbis::File ogg(path("blue moon/Ann - Ogg Tone.ogg").c_str());
        ASSERT_TRUE(ogg.isValid());
        EXPECT_EQ(fields(ogg.tag()), "ALBUM=Tones\nARTIST=Ann\nCOMMENT=\"Ogg Tone\" by Ann is licensed under CC BY 4.0.\n"
                                     "CONTACT=https://example.test/ogg\nCOPYRIGHT=CC BY 4.0 " + kBy + "\nLICENSE=" + kBy +
                                         "\nTITLE=Ogg Tone\n");
        EXPECT_NEAR(ogg.audioProperties()->lengthInMilliseconds(), 1000, 100);
    }
    {
        TagLib::FLAC::File flac(path("blue moon/Bob - Flac Tone.flac").c_str());
        ASSERT_TRUE(flac.isValid());
        // There is no ALBUM line, since this item was described without one; a field with no value
        // is left out and not written blank.
        EXPECT_EQ(fields(flac.xiphComment()),
                  "ARTIST=Bob\nCOMMENT=\"Flac Tone\" by Bob is marked with Public Domain Mark 1.0.\n"
                  "CONTACT=https://example.test/flac\nCOPYRIGHT=Public Domain Mark 1.0 " + kMark + "\nLICENSE=" + kMark +
                      "\nTITLE=Flac Tone\n");
        EXPECT_NEAR(flac.audioProperties()->lengthInMilliseconds(), 1000, 100);
    }
    EXPECT_TRUE(sameBytes(musicFile("blue moon/Carol - Wave.wav"), audio().wav)) << "other types are copied untagged";

    // An item without details has no page to point to, so its credit names the address it was
    // downloaded from. The address is read from the store because it is made up when the file is
    // served.
    std::string bare_address = sql("SELECT MusicID FROM Music WHERE Id = " + std::to_string(bare) + ";");
    // The entries are sorted by file name and not by the order the items were added: Ann comes
    // first although it was the fourth. A blank line parts them, none follows the last, and a
    // Licence line appears only where there is an address for it.
    EXPECT_EQ(musicFile("blue moon/CREDITS.txt"),
              "Ann - Ogg Tone.ogg\n\"Ogg Tone\" by Ann is licensed under CC BY 4.0.\nLicence: " + kBy +
                  "\nPage: https://example.test/ogg\n\n"
                  "Bob - Flac Tone.flac\n\"Flac Tone\" by Bob is marked with Public Domain Mark 1.0.\nLicence: " + kMark +
                  "\nPage: https://example.test/flac\n\n"
                  "Carol - Wave.wav\ncredit\nLicence: " + kBy + "\nPage: https://example.test/wav\n\n"
                  "Old Band - Renamed.mp3\n\"Renamed\" by New Band, licence not stated: see "
                  "https://example.test/renamed.\nPage: https://example.test/renamed\n\n"
                  "Someone - Stored Title.mp3\nLicence not stated.\nSource: " + bare_address + "\n\n"
                  "Tester Band - Blue Moon (plain).mp3\n" + bySaCredit + "\nLicence: " + kBySa +
                  "\nPage: https://example.test/track/1\n");
}

TEST_F(MusicFolder, HostileTitlesAndWordsStayInsideTheMusicFolder) {
    int hostile = 0;
    // The search's words become the folder's name, so they are made hostile too. The leading dots
    // and slash go, the colon turns into a space, the stars vanish and runs of spaces shrink to
    // one, which leaves "rock roll live".
    ASSERT_EQ(store::SaveQuery("../rock:roll  *live*", store::kAllWords, store::kFull, 20, 5, hostile), 1);
    std::string longTitle;
    // The letter takes two bytes in UTF-8, so the title is 240 bytes long. Its name is cut to 196
    // bytes, 98 whole letters, which with ".ogg" makes 200.
    for (int i = 0; i < 120; ++i)
        longTitle += "é";
    // Each row gives a title, the served file's extension and the name expected on disk. A title
    // with nothing usable left becomes "Untitled", and "CREDITS" with "txt" has to give way to the
    // folder's own credits file by taking number 2.
    struct Case {
        std::string title;
        std::string extension;
        std::string name;
    } cases[] = {
        {"AC/DC - Back\\Slash", "ogg", "AC DC - Back Slash.ogg"},
        {"What? *Now*: \"yes\" <or> |no|", "ogg", "What Now yes or no.ogg"},
        {"..hidden", "ogg", "hidden.ogg"},
        {"/../../etc/passwd", "ogg", "etc passwd.ogg"},
        {"line\nbreak\ttab", "ogg", "line break tab.ogg"},
        {"...", "ogg", "Untitled.ogg"},
        {longTitle, "ogg", longTitle.substr(0, 196) + ".ogg"},
        {"CREDITS", "txt", "CREDITS (2).txt"},
    };
    std::set<std::string> expected{"rock roll live/CREDITS.txt"};
    unsigned n = 0;
    for (const Case& c : cases) {
        ++n;
        // Only the title is hostile. The served path is numbered, as in h/1.ogg, which keeps the
        // addresses distinct and shows that the name on disk comes from the title.
        addFullItem(hostile, "h/" + std::to_string(n) + "." + c.extension, mediaBytes(5000, n), c.title);
        expected.insert("rock roll live/" + c.name);
    }
    retrieveAll();
    EXPECT_EQ(musicFiles(), expected);
    // Together with the comparison above, this holds the real file names to 200 bytes, extension
    // included.
    for (const Case& c : cases)
        EXPECT_LE(c.name.size(), 200u);
}

TEST_F(MusicFolder, AClashTakesTheNextNumberAndLeavesTheUsersFileAlone) {
    fs::create_directories(path("blue moon"));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before any copy is placed.
    std::ofstream(path("blue moon/Same Song.mp3")) << "the user's own";
    addFullItem("c/1.mp3", audio().mp3, "Same Song");
    // Two items share the title, so numbering must pass both the user's file and the first copy:
    // the copies become (2) and (3).
    addFullItem("c/2.mp3", audio().mp3, "Same Song");
    retrieveAll();
    EXPECT_EQ(musicFile("blue moon/Same Song.mp3"), "the user's own");
    EXPECT_EQ(musicFiles(), (std::set<std::string>{"blue moon/CREDITS.txt", "blue moon/Same Song.mp3",
                                                   "blue moon/Same Song (2).mp3", "blue moon/Same Song (3).mp3"}));
    std::string credits = musicFile("blue moon/CREDITS.txt");
    // The number stands before the extension, so "Same Song (2).mp3" doesn't contain this text and
    // only an entry for the user's file could match.
    EXPECT_EQ(credits.find("Same Song.mp3\n"), std::string::npos) << "the user's file is not ours to credit";
    EXPECT_NE(credits.find("Same Song (3).mp3\n"), std::string::npos) << credits;
}

TEST_F(MusicFolder, SetEmptyNothingIsPlacedUntilItIsSetAgain) {
    setMusicDir("");
    int id = addFullItem("e/1.mp3", audio().mp3, "Early Song");
    retrieveAll();
    EXPECT_TRUE(musicFiles().empty());
    // No record is written for a copy that wasn't placed; that is what lets the later catch-up
    // pass still find it.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PlacedCopy;"), "0");
    // The result counts the copies placed in this pass, and without a music folder there are none.
    EXPECT_EQ(keep::KeepMissingCopies(kDataFolder), 0);

    // Turned on later: the copy retrieved before takes its place in the catch-up pass, once.
    setMusicDir(music);
    EXPECT_EQ(keep::KeepMissingCopies(kDataFolder), 1);
    EXPECT_EQ(musicFiles(), (std::set<std::string>{"blue moon/CREDITS.txt", "blue moon/Early Song.mp3"}));
    EXPECT_EQ(sql("SELECT FileName FROM PlacedCopy WHERE MusicId = " + std::to_string(id) + ";"), "Early Song.mp3");
    // The file's PlacedCopy record now exists, so a second pass skips it and makes no "Early Song
    // (2).mp3".
    EXPECT_EQ(keep::KeepMissingCopies(kDataFolder), 0);
    expectDataCopiesAsDownloaded();
}

TEST_F(MusicFolder, TheUsersFilesOutliveTheirSearchAndAreNeverPlacedAgain) {
    addFullItem("d/1.mp3", audio().mp3, "First");
    addFullItem("d/2.mp3", audio().mp3, "Second");
    retrieveAll();
    ASSERT_EQ(store::DeleteQuery(queryId), 1);
    EXPECT_EQ(musicFiles(), (std::set<std::string>{"blue moon/CREDITS.txt", "blue moon/First.mp3", "blue moon/Second.mp3"}))
        << "a deleted search leaves the user's files";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PlacedCopy;"), "0") << "its records go with it";
    // These ids went with the deleted search, so retrieveAll() must no longer wait for them.
    served.clear();

    // The same words again: its copies join the folder, whose credits keep the earlier ones.
    fs::remove(path("blue moon/Second.mp3"));
    // SaveQuery puts the new search's id into queryId, which the next addFullItem() uses. The same
    // words lead to the same folder.
    ASSERT_EQ(store::SaveQuery("blue moon", store::kAllWords, store::kFull, 20, 5, queryId), 1);
    int third = addFullItem("d/3.mp3", audio().mp3, "Third");
    retrieveAll();
    std::string credits = musicFile("blue moon/CREDITS.txt");
    // The records of First.mp3 are gone with its search, so this entry can only have been carried
    // over from the CREDITS.txt already in the folder.
    EXPECT_TRUE(credits.starts_with("First.mp3\nLicence not stated.\nSource: ")) << credits;
    EXPECT_NE(credits.find("\n\nThird.mp3\n"), std::string::npos) << credits;
    EXPECT_EQ(credits.find("Second.mp3"), std::string::npos) << "a file the user removed is no longer credited";

    // A copy the user moved away stays away.
    fs::rename(path("blue moon/Third.mp3"), music + "/elsewhere.mp3");
    // What counts is the record that the copy was placed, not whether its file is still there.
    // Going by the file would bring back each copy a user moves or deletes.
    EXPECT_EQ(keep::KeepMissingCopies(kDataFolder), 0);
    // Asking for this one item directly is refused on the same ground as in the catch-up pass.
    EXPECT_FALSE(keep::KeepFullCopy(kDataFolder, queryId, third));
    EXPECT_FALSE(fs::exists(path("blue moon/Third.mp3")));
}

// The worker's start: a copy retrieved before the music folder was set takes its place.
TEST_F(GetWorkerProcess, AnOldRetrievedCopyCatchesUpWhenTheWorkerStarts) {
    // This test builds on the worker's fixture and not on MusicFolder, so it makes and removes its
    // own folder.
    std::string music = testsupport::makeTempFolder("keep-music-worker");
    platform::Settings off = platform::settings();
    off.musicDir.clear();  // retrieved here while the music folder is off
    platform::setSettings(off);
    std::string address = serveFile("old.mp3", audio().mp3);
    int id = -1, existed = 0;
    ASSERT_EQ(store::InsertMusic(queryId, store::kWebFile, store::kFull, address, "Old Song", 0, " ", 5, id, existed), 1);
    // Retrieves the copy inside the test's own process, in at most 20 passes, so that the worker
    // started below finds it already complete.
    for (int pass = 0; pass < 20 && flags(id) != "0|2"; ++pass)
        thread->runPass();
    ASSERT_EQ(flags(id), "0|2");
    // Shows that nothing was placed beforehand; the file found later must be the worker's doing.
    ASSERT_FALSE(fs::exists(music + "/blue moon"));

    // The worker is a process of its own and doesn't see settings changed here, so the folder is
    // handed over in the environment, which has to be done before it starts.
    setenv("TUNESCOUT_MUSIC_DIR", music.c_str(), 1);
    auto worker = startWorker("get/TunescoutGet");
    ASSERT_TRUE(worker);
    // The worker runs alongside the test, so the record is waited for and not read once.
    EXPECT_TRUE(waitFor("SELECT FileName FROM PlacedCopy WHERE MusicId = " + std::to_string(id) + ";",
                        "Old Song.mp3", 30000));
    // An ID3v2 tag opens with these three letters. The served file had no tag, so finding them
    // proves the copy was tagged and not just copied.
    EXPECT_TRUE(sameBytes(readHostFile(music + "/blue moon/Old Song.mp3").substr(0, 3), "ID3"));
    // The worker is stopped before the folder is removed, so it can't write into the folder while
    // it is being deleted.
    worker->terminate();
    testsupport::removeTree(music);
}

}  // namespace
}  // namespace gettest
