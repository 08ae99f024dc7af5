/*
 * Checks where the store puts its database on a device with or without storage cards, and what its
 * calls give when there is no database. Most tests set up a device with its cards and install
 * folder, let prepare choose the place, and then compare the path the store reports. A question
 * handler stands in for the user and counts how often it is asked. It has to be set after
 * startDevice, which resets the store's state, and before prepare, during which the question
 * comes.
 */
#include "store_fixture.h"

#include "platform/device_fs.h"

#include <cstdio>
#include <fstream>

namespace {

// One device setup and what must come of it. preparedFolder and database are separate because the
// folder made at the start need not be the one the database ends up in.
struct LocationCase {
    const char* name;
    std::string cards;
    std::string installFolder;
    std::optional<bool> answer;  // the user's answer; nullopt: no question may be asked
    std::string preparedFolder;
    std::string database;
};

// googletest finds this by the argument's type and prints the case's name in its messages; without
// it the struct would appear as raw bytes. It must stay in the namespace of LocationCase.
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

// StoreTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StorageLocation : public StoreTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(StorageLocation, DatabaseGoesWhereExpected) {
    const LocationCase& c = GetParam();
    startDevice(c.cards, c.installFolder);
    int questions = 0;
    std::string askedText, askedCaption;
    store::SetQuestionHandler(
        [&](const std::string& text, const std::string& caption) {
            ++questions;
            askedText = text;
            askedCaption = caption;
            // A question that should not come is answered with yes; the count below then reports
            // it.
            return c.answer.value_or(true);
        },
        "Use CF Card ?", "Question");
    prepare();

    EXPECT_TRUE(platform::folderExists(c.preparedFolder)) << c.preparedFolder;
    EXPECT_EQ(questions, c.answer ? 1 : 0);
    if (c.answer) {
        EXPECT_EQ(askedText, "Use CF Card ?");
        EXPECT_EQ(askedCaption, "Question");
    }
    EXPECT_EQ(databaseFile(), c.database);
    EXPECT_TRUE(platform::fileExists(c.database));
    // The data folder is the database path cut before \dba\, so \Program
    // Files\Tunescout\dba\Tunescout_0.db gives \Program Files\Tunescout.
    EXPECT_EQ(store::GetDataFolder(), c.database.substr(0, c.database.find("\\dba\\")));
    // The specified tables, and the get worker's record of failed retrievals.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              (std::vector<std::string>{"ItemDetails", "Music", "PlacedCopy", "Query", "RetrievalAttempt", "SourceOutcome"}));
}

const std::string kPf = "\\Program Files\\Tunescout";
const std::string kCardPf = "\\Storage Card\\Program Files\\Tunescout";

// The question comes only if there is a card and the program does not already run from it. With an
// empty install folder, as for a worker, the folder is prepared under \Tunescout, but the database
// still goes to a Program Files path, on the card if the user agrees. The last argument makes the
// case names part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageLocation,
    ::testing::Values(
        LocationCase{"NoCardInstalledInMainMemory", "", kPf, std::nullopt, kPf + "\\dba", kPf + "\\dba\\Tunescout_0.db"},
        LocationCase{"ProgramOnTheCard", "Storage Card", kCardPf, std::nullopt, kCardPf + "\\dba",
                     kCardPf + "\\dba\\Tunescout_0.db"},
        LocationCase{"CardAcceptedByUser", "Storage Card", kPf, true, kPf + "\\dba",
                     kCardPf + "\\dba\\Tunescout_0.db"},
        LocationCase{"CardDeclinedByUser", "Storage Card", kPf, false, kPf + "\\dba", kPf + "\\dba\\Tunescout_0.db"},
        LocationCase{"WorkerWithoutCard", "", "", std::nullopt, "\\Tunescout\\dba", kPf + "\\dba\\Tunescout_0.db"},
        LocationCase{"WorkerWithCard", "Storage Card", "", true, "\\Storage Card\\Tunescout\\dba",
                     kCardPf + "\\dba\\Tunescout_0.db"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoreTest, DeclinedCardIsIgnoredForTheRestOfTheRun) {
    startDevice("Storage Card", kPf);
    int questions = 0;
    // The comma counts the question and then answers no.
    store::SetQuestionHandler([&](const std::string&, const std::string&) { return ++questions, false; });
    prepare();
    ASSERT_EQ(databaseFile(), kPf + "\\dba\\Tunescout_0.db");
    // Choosing a place again must reuse the earlier answer; a second question would raise the
    // count to 2.
    EXPECT_EQ(store::ChooseNewDatabaseLocation(), kPf + "\\dba\\Tunescout_0.db");
    EXPECT_EQ(questions, 1) << "the card was declined once for the whole run";
}

// With no handler nobody can agree to the card, so the result is that of a declined one.
TEST_F(StoreTest, WorkerWithoutQuestionHandlerKeepsDatabaseOffTheCard) {
    startDevice("Storage Card", "");
    prepare();
    EXPECT_EQ(databaseFile(), kPf + "\\dba\\Tunescout_0.db");
}

TEST_F(StoreTest, ExistingDatabaseOnCardIsPreferred) {
    startDevice("Storage Card", kPf);
    // All three places get a database, so the path reported afterwards shows which one comes
    // first.
    for (const std::string& folder : {kPf + "\\dba", kCardPf + "\\dba", std::string("\\Tunescout\\dba")}) {
        store::CreateFolderChain(folder);
        // An empty file is enough, as SQLite takes it for an empty database. The folder has to be
        // made first, because ofstream creates none.
        std::ofstream(device->host(folder + "\\Tunescout_0.db")) << "";
    }
    int questions = 0;
    store::SetQuestionHandler([&](const std::string&, const std::string&) { return ++questions, false; });
    prepare();
    // The handler would have declined the card, so the card's copy must have been chosen without
    // asking.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(databaseFile(), kCardPf + "\\dba\\Tunescout_0.db");

    // Without the card's copy the root copy comes before the program-files one.
    startDevice("Storage Card", kPf);
    std::remove(device->host(kCardPf + "\\dba\\Tunescout_0.db").c_str());
    // The device is new, so the two remaining copies have to be made again.
    for (const std::string& folder : {kPf + "\\dba", std::string("\\Tunescout\\dba")}) {
        store::CreateFolderChain(folder);
        std::ofstream(device->host(folder + "\\Tunescout_0.db")) << "";
    }
    prepare();
    EXPECT_EQ(databaseFile(), "\\Tunescout\\dba\\Tunescout_0.db");
}

TEST_F(StoreTest, SeventeenCardsListsSixteenAndUsesTheFirst) {
    std::string cards;
    for (int i = 1; i <= 17; ++i)
        cards += "Card" + std::to_string(i) + ";";
    // The program lies on the first card, so the database goes there without a question.
    startDevice(cards, "\\Card1\\Program Files\\Tunescout");
    store::EnumerateStorageCards();
    ASSERT_EQ(store::StorageCardCount(), 16);
    // The list holds sixteen names, 0 to 15, in the order of the setting; Card17 is left out.
    EXPECT_EQ(store::StorageCardName(0), "Card1");
    EXPECT_EQ(store::StorageCardName(15), "Card16");
    prepare();
    EXPECT_EQ(databaseFile(), "\\Card1\\Program Files\\Tunescout\\dba\\Tunescout_0.db");
}

// prepare is not called here, so no database has been chosen yet.
TEST_F(StoreTest, NoDatabaseMeansEveryOperationFails) {
    // The strings start as "x" to show that the failed call empties them and does not just leave
    // them alone.
    std::string file = "x", q = "x", m = "x";
    EXPECT_EQ(store::GetDatabasePaths(file, q, m), 0);
    EXPECT_EQ(file + q + m, "");
    EXPECT_EQ(store::OpenDatabase(), 0);
    // Failure looks different from call to call: 1 here, -1 from HighestQueryId and
    // CountMusicOfQuery, and 0 from CountValidMusic, SaveQuery and LoadQueryList.
    EXPECT_EQ(store::ExecuteStatement("SELECT 1;"), 1);
    EXPECT_EQ(store::HighestQueryId(), -1);
    EXPECT_EQ(store::CountMusicOfQuery(1), -1);
    EXPECT_EQ(store::CountValidMusic(1), 0);
    int id = 0;
    EXPECT_EQ(store::SaveQuery("blue moon", 1, 1, 20, 6, id), 0);
    EXPECT_EQ(store::LoadQueryList(0), 0);
    EXPECT_EQ(store::GetDataFolder(), "");
}

TEST_F(StoreTest, CreateFolderChainAndDataFolder) {
    store::CreateFolderChain("Tunescout\\dba");
    EXPECT_TRUE(platform::folderExists("\\Tunescout\\dba")) << "relative chains start at the root";
    // Doubled separators and one at the end count as single ones, so this makes \A\B\C.
    store::CreateFolderChain("\\\\A\\\\B\\C\\");
    EXPECT_TRUE(platform::folderExists("\\A\\B\\C"));
    startDevice("", kPf);
    prepare();
    EXPECT_EQ(store::GetDataFolder(), "\\Program Files\\Tunescout");
}

}  // namespace
