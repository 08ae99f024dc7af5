// The search dialog's outcome line on a real store: what each source's last
// pass over the selected search gave, in the words of the text table, kept
// up to date by the dialog's refresh timer and by the selection.

#include "ui_fixture.h"

#include "ui/control_ids.h"
#include "ui/source_outcome_view.h"
#include "ui/ui_state.h"

#include "i18n/catalogue.h"
#include "store/source_outcomes.h"
#include "store/store.h"

#include <QStandardPaths>
#include <QTest>

#include <fstream>
#include <sstream>
#include <vector>

using window::TemplateDialog;
using namespace ui::search_controls;
using store::Source;
using store::SourceState;

namespace {

const QString kDot = QString::fromUtf8(" \xC2\xB7 ");

struct Pass {
    Source source;
    SourceState state;
    int added;
};

void record(int queryId, const std::vector<Pass>& passes) {
    for (const Pass& p : passes)
        QCOMPARE(store::RecordSourceOutcome(queryId, p.source, p.state, p.added, 0, 0, 1.0), 1);
}

QString outcomeText(const TemplateDialog& d) { return d.controlText(kSourceOutcomes); }
QString outcomeName(const TemplateDialog& d) { return d.control(kSourceOutcomes)->accessibleName(); }

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class SourceOutcomeViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fx = std::make_unique<uitest::UiFixture>(); }
    void cleanup() { fx.reset(); }

    // Each search of the table is selected in turn; the line names what its
    // sources' passes left in the database, the sources that found first.
    void theLineShowsTheSelectedSearchsOutcomes() {
        struct Case {
            const char* words;
            std::vector<Pass> passes;
            QString line;
        };
        const std::vector<Case> cases{
            {"never searched", {}, "Not searched yet"},
            {"found and turned away",
             {{Source::WebIndex, SourceState::Refused, 0},
              {Source::Archive, SourceState::Found, 7},
              {Source::Openverse, SourceState::Found, 3},
              {Source::VideoSite, SourceState::NoAnswer, 0}},
             "Archive 7" + kDot + "Openverse 3" + kDot + "Web index: refused" + kDot + "Video site: no answer"},
            {"quiet sources",
             {{Source::WebIndex, SourceState::NothingFound, 0},
              {Source::Archive, SourceState::Off, 0},
              {Source::Openverse, SourceState::CoolingDown, 0}},
             "Web index: nothing found" + kDot + "Archive: off" + kDot + "Openverse: cooling down"},
            // Refused on its latest pass, a source shows that, whatever it found before.
            {"refused after finding",
             {{Source::Archive, SourceState::Found, 2}, {Source::Archive, SourceState::Refused, 1}},
             "Archive: refused"},
        };
        for (const Case& c : cases)
            record(fx->saveQuery(c.words), c.passes);
        fx->driveSearchDialog([&](TemplateDialog& d) {
            for (int line = 0; line < static_cast<int>(cases.size()); ++line) {
                uitest::clickLine(d, kSavedQueries, line);
                QCOMPARE(d.listCurrent(kSavedQueries), line);
                QCOMPARE(outcomeText(d), cases[line].line);
                // A screen reader reads the line as the control's name.
                QCOMPARE(outcomeName(d), cases[line].line);
            }
        });
    }

    // The first opening selects the first search and shows its line at once;
    // the blank line selects no search and empties it, which leaves the
    // control its own name.
    void theLineFollowsTheSelection() {
        int blue = fx->saveQuery("blue moon");
        int night = fx->saveQuery("night train");
        record(blue, {{Source::Archive, SourceState::Found, 4}});
        record(night, {{Source::Openverse, SourceState::NoAnswer, 0}});
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), QString("Archive 4"));
            uitest::clickLine(d, kSavedQueries, 1);
            QCOMPARE(outcomeText(d), QString("Openverse: no answer"));
            uitest::clickLine(d, kSavedQueries, 2);
            QCOMPARE(fx->state().currentQuery, -1);
            QCOMPARE(outcomeText(d), QString());
            QCOMPARE(outcomeName(d), QString("Source outcomes"));
            uitest::clickLine(d, kSavedQueries, 0);
            QCOMPARE(outcomeText(d), QString("Archive 4"));
            // Deleting the selected search selects none.
            uitest::click(d, kDeleteButton);
            QCOMPARE(outcomeText(d), QString());
        });
    }

    // A search saved while none is current becomes current: its line shows
    // that no source has searched it yet.
    void aNewCurrentSearchShowsItIsNotSearchedYet() {
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), QString());
            auto* edit = d.control(kEntryBox);
            QTest::keyClicks(edit, "blue moon");
            uitest::click(d, kSearchButton);
            QVERIFY(fx->state().currentQuery >= 0);
            QCOMPARE(outcomeText(d), QString("Not searched yet"));
        });
    }

    // The refresh timer reads the outcomes again: a worker's passes show
    // without any action of the user, each change in turn.
    void theTimerShowsTheWorkersNewOutcomes() {
        int blue = fx->saveQuery("blue moon");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), QString("Not searched yet"));
            record(blue, {{Source::WebIndex, SourceState::Refused, 0}});
            QTRY_COMPARE(outcomeText(d), QString("Web index: refused"));
            record(blue, {{Source::Archive, SourceState::Found, 5}});
            QTRY_COMPARE(outcomeText(d), "Archive 5" + kDot + "Web index: refused");
            record(blue, {{Source::WebIndex, SourceState::Found, 1}});
            QTRY_COMPARE(outcomeText(d), "Web index 1" + kDot + "Archive 5");
        });
    }

    // A table that cannot be read leaves the line as it was instead of
    // claiming the search was never searched.
    void anUnreadableOutcomeKeepsTheLine() {
        int blue = fx->saveQuery("blue moon");
        record(blue, {{Source::Archive, SourceState::Found, 2}});
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), QString("Archive 2"));
            QCOMPARE(store::ExecuteStatement("DROP TABLE SourceOutcome;"), 0);
            QCOMPARE(ui::sourceOutcomeLine(blue, fx->language().texts), std::nullopt);
            fx->addItem(blue, "a");
            // The next refresh has run once the list shows the new item.
            QTRY_COMPARE(d.listText(kSavedQueries, 0), QString("All   (1) : blue moon"));
            QCOMPARE(outcomeText(d), QString("Archive 2"));
        });
    }

    // The words come from the text table, so a catalogue's string-table lines
    // translate them; a word it leaves out stays English.
    void aCataloguesWordsAreUsed() {
        int blue = fx->saveQuery("blue moon");
        fx->saveQuery("night train");
        record(blue, {{Source::Archive, SourceState::Found, 2}, {Source::WebIndex, SourceState::Refused, 0}});
        fx->useCatalogue("STRINGS;STRINGTABLE;IDS_SOURCE_ARCHIVE;141;TEXT=\"Archiv\"\r\n"
                         "STRINGS;STRINGTABLE;IDS_STATE_REFUSED;146;TEXT=\"abgewiesen\"\r\n"
                         "STRINGS;STRINGTABLE;IDS_NOT_SEARCHED_YET;150;TEXT=\"Noch nicht gesucht\"\r\n");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), "Archiv 2" + kDot + "Web index: abgewiesen");
            uitest::clickLine(d, kSavedQueries, 1);
            QCOMPARE(outcomeText(d), QString("Noch nicht gesucht"));
        });
    }

    // A language chosen while the dialog is open: the program's German
    // catalogue sets every word, and the next refresh speaks German.
    void aLanguageChosenWhileOpenReachesTheLine() {
        int blue = fx->saveQuery("blue moon");
        record(blue, {{Source::Openverse, SourceState::Found, 3},
                      {Source::VideoSite, SourceState::NoAnswer, 0},
                      {Source::Archive, SourceState::CoolingDown, 0}});
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(outcomeText(d), "Openverse 3" + kDot + "Archive: cooling down" + kDot + "Video site: no answer");
            std::string german = fileText(TUNESCOUT_CATALOGUE_DIR "/Tunescout.emn.deu");
            QVERIFY(!german.empty());
            fx->useCatalogue(german);
            QVERIFY(i18n::applyCatalogue(fx->language()));
            QTRY_COMPARE(outcomeText(d),
                         "Openverse 3" + kDot + "Archiv: pausiert" + kDot + "Videoseite: keine Antwort");
        });
    }
};

QTEST_MAIN(SourceOutcomeViewTest)
#include "source_outcome_view_test.moc"
