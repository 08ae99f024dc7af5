#include "shell/main_window.h"

#include "shell/about_dialog.h"
#include "shell/product.h"

#include "i18n/help.h"
#include "i18n/language_dialog.h"
#include "ui/results_dialog.h"
#include "ui/search_dialog.h"
#include "window/menu_bar.h"
#include "window/resources.h"
#include "window/template_dialog.h"

#include "platform/device_fs.h"
#include "platform/trace.h"
#include "store/database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

namespace shell {

using window::createMenuBar;
using window::loadIcon;
using window::MainWindowBase;
using window::TemplateDialog;
namespace {

constexpr int kIconResource = 140;
constexpr QSize kStartSize(480, 640);
// The window's thread waits this long at most for another program's lock on
// the database; what fails then is tried again at the next refresh.
constexpr int kWindowBusyWaitMs = 250;

// The client area: the background picture, read from its file at every paint
// and scaled into the area; nothing but the window colour when it cannot be read.
class BackgroundView : public QWidget {
public:
    BackgroundView(QWidget* parent, const QString& name, std::string picturePath)
        : QWidget(parent), picturePath_(std::move(picturePath)) {
        setObjectName("background");
        setAutoFillBackground(true);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage picture(QString::fromStdString(platform::hostPath(picturePath_)));
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture);
    }

private:
    std::string picturePath_;  // device path
};

int uiFontPixels() { return QFontInfo(QApplication::font()).pixelSize(); }

// A dialog that is open already comes to the front instead of a second copy:
// a second copy would hide the first from Exit and from a language switch.
bool raiseOpenDialog(TemplateDialog* dialog) {
    if (!dialog)
        return false;
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

}  // namespace

MainWindow::MainWindow(i18n::LanguageState& language, std::string backgroundBitmapPath, QString moduleFolder)
    : language_(language),
      supervisor_(std::move(moduleFolder)),
      dialogState_(language.texts),
      endOfProgram_([](int code) { QCoreApplication::exit(code); }) {
    QString name = QString::fromStdString(language.files.productName);
    setObjectName("mainwindow");
    setWindowTitle(name);
    setAccessibleName(name);
    setWindowIcon(loadIcon(kIconResource));
    setCentralWidget(new BackgroundView(this, name, std::move(backgroundBitmapPath)));
}

std::unique_ptr<MainWindow> MainWindow::create(i18n::LanguageState& language, std::string backgroundBitmapPath,
                                               QString moduleFolder) {
    std::unique_ptr<MainWindow> window(
        new MainWindow(language, std::move(backgroundBitmapPath), std::move(moduleFolder)));
    language.menuId = i18n::kEnglishMenu;
    language.mainWindow = window.get();
    window->addNotificationIcon();
    QMenuBar* bar = createMenuBar(language.menuId, window.get());
    if (!bar) {
        window->destroyed_ = true;  // never shown: nothing to end
        return nullptr;
    }
    window->installMenuBar(bar);
    window->resize(kStartSize);
    store::SetBusyTimeout(kWindowBusyWaitMs);
    window->uiFontSize_ = uiFontPixels();
    return window;
}

MainWindow::~MainWindow() { destroyWindow(); }

void MainWindow::startSupervision(int firstPeriodMs) { supervisor_.start(firstPeriodMs); }

window::DialogFrame MainWindow::dialogFrame() {
    return {QString::fromStdString(language_.files.productName), geometry(), this};
}

void MainWindow::addNotificationIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    notificationIcon_ = new QSystemTrayIcon(loadIcon(kIconResource), this);
    connect(notificationIcon_, &QSystemTrayIcon::activated, this, &MainWindow::notificationIconActivated);
    notificationIcon_->show();
}

void MainWindow::notificationIconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger)
        front();
}

// Every dialog opens without a loop of its own: the command returns at once.
void MainWindow::menuCommand(int commandId) {
    switch (commandId) {
    case kSearchCommand:
        if (!raiseOpenDialog(window::findOpenDialog<ui::SearchDialog>()))
            comeBackWhenEnded(ui::SearchDialog::open(dialogState_, supervisor_, language_, dialogFrame()));
        break;
    case kResultsCommand:
        if (!raiseOpenDialog(window::findOpenDialog<ui::ResultsDialog>()))
            comeBackWhenEnded(ui::ResultsDialog::open(this, dialogState_, language_, dialogFrame()));
        break;
    case kHelpCommand:
        i18n::openLocalHelp(language_, this);
        front();
        break;
    case kOnlineHelpCommand:
        i18n::openOnlineHelp(language_, this, QString(kWebAddress) + kOnlineHelpPath);
        front();
        break;
    case kLanguageCommand:
        if (!raiseOpenDialog(window::findOpenDialog<i18n::LanguageDialog>()))
            i18n::LanguageDialog::open(language_, this, dialogFrame());
        break;
    case kAboutCommand:
        if (!raiseOpenDialog(window::findOpenDialog<AboutDialog>()))
            AboutDialog::open(this, language_, dialogFrame());
        break;
    case kHideCommand:
        front();
        showMinimized();
        break;
    case kExitCommand:
        endOpenDialogs();
        close();
        break;
    default:
        break;
    }
}

// The search and results dialogs bring this window to the front however they end.
void MainWindow::comeBackWhenEnded(window::TemplateDialog* dialog) {
    if (dialog)
        connect(dialog, &window::TemplateDialog::ended, this, &MainWindow::front);
}

void MainWindow::endOpenDialogs() {
    for (window::TemplateDialog* dialog : window::openDialogs()) {
        dialog->hide();
        dialog->done(0);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Q closes the window like Exit; Q alone does nothing.
    if (event->key() == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier)) {
        close();
        return;
    }
    MainWindowBase::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    destroyWindow();
}

void MainWindow::changeEvent(QEvent* event) {
    MainWindowBase::changeEvent(event);
    if (event->type() != QEvent::ApplicationFontChange && event->type() != QEvent::FontChange)
        return;
    int pixels = uiFontPixels();
    if (pixels > 0 && pixels != uiFontSize_) {
        uiFontSize_ = pixels;
        centralWidget()->update();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    MainWindowBase::showEvent(event);
    // The moment a start is measured to (with TUNESCOUT_TRACE set).
    if (!shownBefore_) {
        shownBefore_ = true;
        platform::trace("Tunescout: the main window is shown\n");
    }
}

void MainWindow::destroyWindow() {
    if (destroyed_)
        return;
    destroyed_ = true;
    setEnding();
    delete notificationIcon_;
    notificationIcon_ = nullptr;
    supervisor_.stopAndTerminateWorkers();
    endOfProgram_(0);
}

}  // namespace shell
