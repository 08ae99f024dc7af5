// Each item's details from its source: a table of its own beside the
// specified ones, kept whole (texts from strangers included), replaced, and
// gone with their search.

#include "store_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// SetUp saves one search and keeps its id in queryId; sample() puts that id on the items it
// builds, so a test only picks the item id. No Music row is added, so the details here are saved
// without one.
class Details : public StoreTest {
protected:
    void SetUp() override {
        startDevice("", "\\Program Files\\Tunescout");
        prepare();
        // The save writes the new id into queryId. A fatal failure here keeps the test body from
        // running with queryId still 0.
        ASSERT_EQ(store::SaveQuery("blue moon", 1, store::kFull, 20, 5, queryId), 1);
    }
    // Gives a distinct text to each text field that ExpectSame compares, so two columns swapped in
    // the save or the read show up as a difference.
    store::ItemDetails sample(int id) {
        store::ItemDetails d;
        d.queryId = queryId;
        d.id = id;
        d.licence = "by-sa";
        d.licenceVersion = "4.0";
        d.licenceUrl = "https://creativecommons.org/licenses/by-sa/4.0/";
        d.creator = "Tester Band";
        d.creatorUrl = "https://example.org/tester";
        d.title = "Blue Moon (plain)";
        d.landingUrl = "https://example.org/track/1";
        d.album = "Moons";
        d.durationSeconds = 185;
        d.credit = "\"Blue Moon (plain)\" by Tester Band is licensed under CC BY-SA 4.0.";
        return d;
    }
    int queryId = 0;
};

// Uses EXPECT, not ASSERT, so one run reports every field that differs. A field added to the
// details is covered only once it is set in sample() and compared here.
void ExpectSame(const store::ItemDetails& got, const store::ItemDetails& want) {
    EXPECT_EQ(got.queryId, want.queryId);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.licence, want.licence);
    EXPECT_EQ(got.licenceVersion, want.licenceVersion);
    EXPECT_EQ(got.licenceUrl, want.licenceUrl);
    EXPECT_EQ(got.creator, want.creator);
    EXPECT_EQ(got.creatorUrl, want.creatorUrl);
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.landingUrl, want.landingUrl);
    EXPECT_EQ(got.album, want.album);
    EXPECT_EQ(got.durationSeconds, want.durationSeconds);
    EXPECT_EQ(got.credit, want.credit);
}

TEST_F(Details, AnOldDatabaseGainsTheTableAndTheSpecifiedTablesStayAsTheyWere) {
    const std::string tables = "SELECT name, sql FROM sqlite_master WHERE name IN ('Query', 'Music') ORDER BY name;";
    std::vector<std::string> specified = rows(tables);
    // Imitates a database made before this table existed; the schema text of the other two was
    // taken just above for the comparison at the end.
    ASSERT_EQ(store::ExecuteStatement("DROP TABLE ItemDetails;"), 0);

    store::CloseDatabase();
    // Puts the store back to the state of a program just started, with the same install folder, so
    // prepare() works on the existing file.
    store::ResetStorageState();
    store::SetInstallFolder("\\Program Files\\Tunescout");
    prepare();

    EXPECT_EQ(one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ItemDetails';"), "1");
    EXPECT_EQ(rows(tables), specified);
}

TEST_F(Details, AreKeptWholeAndAQuoteOrStatementInATextStaysText) {
    store::ItemDetails plain = sample(7);
    ASSERT_EQ(store::SaveItemDetails(plain), 1);
    store::ItemDetails hostile = sample(8);
    // The first quote would end an SQL string literal and the dashes would comment out the rest.
    // The text must come back letter for letter, whereas SaveQuery turns such quotes into blanks.
    hostile.creator = "O'Brien'); DROP TABLE Music; --";
    hostile.title = "\"Quoted\" title with ' and ; and ünïcödé";
    // An empty text and a zero duration are ordinary values and must still give a found record.
    hostile.album.clear();
    hostile.durationSeconds = 0;
    ASSERT_EQ(store::SaveItemDetails(hostile), 1);

    std::optional<store::ItemDetails> got = store::FindItemDetails(queryId, 7);
    ASSERT_TRUE(got);
    ExpectSame(*got, plain);
    got = store::FindItemDetails(queryId, 8);
    ASSERT_TRUE(got);
    ExpectSame(*got, hostile);
    EXPECT_EQ(one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Music';"), "1");

    EXPECT_FALSE(store::FindItemDetails(queryId, 9)) << "an item without details";
    // Item 7 exists, but only under queryId: the lookup needs both numbers to match.
    EXPECT_FALSE(store::FindItemDetails(queryId + 1, 7)) << "another search's item";
}

TEST_F(Details, ASecondSaveReplacesTheFirstAndTheSearchListsItsItemsInIdOrder) {
    ASSERT_EQ(store::SaveItemDetails(sample(9)), 1);
    // Saved as 9, then 3, so a list in order of insertion would fail the check for 3 at the front.
    ASSERT_EQ(store::SaveItemDetails(sample(3)), 1);
    store::ItemDetails changed = sample(9);
    changed.licence = "cc0";
    changed.licenceVersion = "1.0";
    ASSERT_EQ(store::SaveItemDetails(changed), 1);

    std::optional<std::vector<store::ItemDetails>> all = store::ListItemDetailsOfQuery(queryId);
    ASSERT_TRUE(all);
    // Three saves, two items: the second save of 9 takes the place of the first.
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].id, 3);
    ExpectSame((*all)[1], changed);
    // A search without details gives an empty list, not an absent one; nullopt would break this
    // dereference.
    EXPECT_TRUE(store::ListItemDetailsOfQuery(queryId + 1)->empty());
}

TEST_F(Details, GoWithTheirSearch) {
    int other = 0;
    ASSERT_EQ(store::SaveQuery("red sun", 1, store::kFull, 20, 5, other), 1);
    ASSERT_EQ(store::SaveItemDetails(sample(1)), 1);
    store::ItemDetails kept = sample(2);
    // Moves the item to the second search, so deleting the first must remove item 1 and leave item
    // 2.
    kept.queryId = other;
    ASSERT_EQ(store::SaveItemDetails(kept), 1);

    EXPECT_EQ(store::DeleteQuery(queryId), 1);
    EXPECT_FALSE(store::FindItemDetails(queryId, 1));
    EXPECT_TRUE(store::FindItemDetails(other, 2));
}

TEST(LicenceName, IsWrittenAsPeopleWriteIt) {
    // The rows cover input in capitals, a missing version, which must leave no trailing space, and
    // a missing licence, which gives an empty name even with a version.
    struct Case {
        const char* licence;
        const char* version;
        const char* name;
        bool publicDomain;
    } cases[] = {
        {"by", "4.0", "CC BY 4.0", false},
        {"by-sa", "3.0", "CC BY-SA 3.0", false},
        {"BY-NC-SA", "2.5", "CC BY-NC-SA 2.5", false},
        {"cc0", "1.0", "CC0 1.0", true},
        {"pdm", "1.0", "Public Domain Mark 1.0", true},
        {"sampling+", "1.0", "CC Sampling+ 1.0", false},
        {"by-nd", "", "CC BY-ND", false},
        {"", "4.0", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::LicenceName(c.licence, c.version), c.name) << c.licence << " " << c.version;
        EXPECT_EQ(store::IsPublicDomain(c.licence), c.publicDomain) << c.licence;
    }
}

}  // namespace
