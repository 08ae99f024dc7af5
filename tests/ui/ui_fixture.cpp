/*
 * Gives a dialog test a fresh device and store, fills them with searches, items and copies, and
 * runs the dialogs over them. The constructor resets the store, creates the device and prepares
 * the store on it before it keeps the data folder, from which the later paths are built. Items
 * stored by addItem are remembered in items_, which retrieve and copyHostPath depend on. Each
 * drive function opens a dialog and leaves the checking, ending and waiting to driveDialog.
 */
#include "ui_fixture.h"

#include "copy_names.h"
#include "database_rows.h"

#include "ui/results_dialog.h"
#include "ui/search_dialog.h"
#include "ui/ui_state.h"

#include "i18n/text_ids.h"
#include "ui/text_ids.h"

#include "platform/device_fs.h"
#include "platform/settings.h"
#include "store/store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace uitest {
namespace {

// Holds a reference, so a test reads the targets and changes the answer through opened() while the
// recorder is installed. The OpenedFiles must outlive it, which is why the fixture's destructor
// clears the opener before its members go.
class Recorder : public window::Opener {
public:
    explicit Recorder(OpenedFiles& files) : files_(files) {}
    bool open(const QString& target) override {
        files_.targets << target;
        return files_.accept;
    }

private:
    OpenedFiles& files_;
};

// Differs from the 1 that ui::cancel ends a dialog with.
constexpr int kEndedByDriver = 4242;

// Hands the dialog open() made to steps, ends it when they leave it open,
// and waits until it is gone.
void driveDialog(window::TemplateDialog* dialog, const std::function<void(window::TemplateDialog&)>& steps) {
    // By default a failed check returns from this function only, and the calling test goes on with
    // its next statement.
    QVERIFY2(dialog, "the dialog did not open");
    // The steps may end the dialog and so have it deleted; the QPointer then turns null where the
    // plain pointer would dangle.
    QPointer<window::TemplateDialog> guard(dialog);
    QVERIFY(dialog->isVisible());
    steps(*dialog);
    if (guard && !guard->hasEnded())
        guard->done(kEndedByDriver);
    // The macro keeps processing events while it waits, so a deletion that was put off can still
    // take place.
    QTRY_VERIFY2(guard.isNull(), "an ended dialog goes");
}

// The language of a new start: the texts the dialogs use, in English.
i18n::LanguageState englishLanguage() {
    i18n::LanguageState language;
    i18n::addTextSlots(language.texts);
    ui::addTextSlots(language.texts);
    return language;
}

}  // namespace

// language_ is declared before state_, so its texts are filled when state_ is built from them.
// Swapping the two members would hand over an object not yet constructed.
UiFixture::UiFixture(double timeScale) : language_(englishLanguage()), state_(language_.texts) {
    store::ResetStorageState();
    device_ = std::make_unique<testsupport::TempDevice>();
    // Starts from the current settings, so that only the time scale changes.
    platform::Settings settings = platform::settings();
    settings.timeScale = timeScale;
    platform::setSettings(settings);
    store::PrepareStore(1);
    dataFolder_ = store::GetDataFolder();
    window::setOpener(std::make_unique<Recorder>(opened_));
}

UiFixture::~UiFixture() {
    window::setOpener(nullptr);
    store::ResetStorageState();
    // As the first member the device would otherwise be destroyed last; here it goes right after
    // the store is reset.
    device_.reset();
}

int UiFixture::saveQuery(const std::string& text, int wordMode, int resolution, int maxResults, int previewTime) {
    int id = -1;
    // QVERIFY cannot be used in a function that returns a value, so a failure ends the whole test
    // program through qFatal.
    if (store::SaveQuery(text, wordMode, resolution, maxResults, previewTime, id) != 1)
        qFatal("a saved search could not be stored");
    return id;
}

int UiFixture::addItem(int queryId, const std::string& musicId, const std::string& title, int length, int domain) {
    int id = -1, existed = 0;
    if (store::InsertMusic(queryId, domain, 1, musicId, title, length, " ", 6, id, existed) != 1)
        qFatal("an item could not be stored");
    // An Id that was not stored here makes at() throw std::out_of_range in retrieve and
    // copyHostPath.
    items_[id] = Item{queryId, musicId, domain};
    return id;
}

std::string UiFixture::sql(const std::string& statement) const {
    return testsupport::databaseRow(databaseHostPath(), statement);
}

std::string UiFixture::databaseHostPath() const { return platform::hostPath(dataFolder_ + "\\dba\\Tunescout_0.db"); }

void UiFixture::useCatalogue(const std::string& lines) {
    std::string path = dataFolder_ + "\\Tunescout.emn.test";
    // The temporary stream is closed at the end of this statement, so the lines are written out
    // before the path is handed to the language.
    std::ofstream(platform::hostPath(path), std::ios::binary) << lines;
    language_.cataloguePath = path;
}

window::DialogFrame UiFixture::frame() const { return {"Tunescout", QRect(), mainWindow_}; }

std::string UiFixture::copyHostPath(int id, int kind) const {
    const Item& item = items_.at(id);
    // Every kind other than 2 leads to the Full folder.
    std::string folder = platform::hostPath(dataFolder_ + (kind == 2 ? "\\Preview" : "\\Full"));
    std::string name = item.domain == 0 ? videoCopyName(item.musicId) : webCopyName(item.musicId, " ");
    return folder + "/" + name;
}

void UiFixture::retrieve(int id, int kind, bool withFile) {
    const Item& item = items_.at(id);
    // The mark is set even without a file, which gives the case that ComputeItemState reports as
    // CopyMissing.
    store::MarkMusicRetrieved(item.queryId, id, kind);
    if (!withFile)
        return;
    std::string path = copyHostPath(id, kind);
    // An ofstream does not create missing folders; an existing folder is left as it is.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "copy of " << item.musicId;
}

void UiFixture::driveSearchDialog(const std::function<void(window::TemplateDialog&)>& steps) {
    // Without a supervisor the suspension is only a mark.
    class Mark : public ui::SearchSuspension {
    public:
        bool searchSuspended() const override { return suspended_; }
        void suspendSearch(bool suspended) override { suspended_ = suspended; }

    private:
        bool suspended_ = false;
    } mark;
    driveSearchDialog(mark, steps);
}

void UiFixture::driveSearchDialog(ui::SearchSuspension& suspension,
                                  const std::function<void(window::TemplateDialog&)>& steps) {
    driveDialog(ui::SearchDialog::open(state_, suspension, language_, frame()), steps);
}

void UiFixture::driveResultsDialog(const std::function<void(window::TemplateDialog&)>& steps, QWidget* owner) {
    driveDialog(ui::ResultsDialog::open(owner, state_, language_, frame()), steps);
}

void click(window::TemplateDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.control(id));
    QVERIFY2(button, qPrintable(QString("no button %1").arg(id)));
    // A check box or radio button takes clicks on its mark and text only: aim at the mark.
    bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // A box 200 wide and 20 high is clicked at (8, 10); one only 10 wide at x = 5, so the point
    // stays inside.
    QPoint at = marked ? QPoint(std::min(8, button->width() / 2), button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void clickLine(window::TemplateDialog& dialog, int listId, int index, bool twice) {
    QListView* list = dialog.listView(listId);
    QVERIFY(list && index >= 0 && index < dialog.listCount(listId));
    QModelIndex line = list->model()->index(index, 0);
    // visualRect is relative to the viewport, so a line scrolled out of sight would be clicked
    // outside the visible area.
    list->scrollTo(line);
    QPoint at = list->visualRect(line).center();
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList listLines(const window::TemplateDialog& dialog, int listId) {
    QStringList lines;
    for (int i = 0; i < dialog.listCount(listId); ++i)
        lines << dialog.listText(listId, i);
    return lines;
}

void waitForTimerTicks(window::TemplateDialog& dialog, int ticks) {
    QTimer* refresh = nullptr;
    // If several direct child timers are active, the last one found is taken.
    for (QTimer* timer : dialog.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive())
            refresh = timer;
    QVERIFY(refresh);
    QSignalSpy spy(refresh, &QTimer::timeout);
    // Only ticks after the spy was made count. The macro gives up after five seconds by default: a
    // 1000 ms timer scaled by 0.05 fires every 50 ms, which leaves room for about 100 ticks.
    QTRY_VERIFY(spy.count() >= ticks);
}

}  // namespace uitest
