/*
 * Keeps the process's resource root and opener in one object, created on first use. The opener is
 * never null, so shellOpen calls it unchecked.
 */
#include "window/process_wide.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace window {
namespace {

class DesktopOpener : public Opener {
public:
    bool open(const QString& target) override {
        // Parsed as a URL, an absolute path would be misread: in "/tmp/a#b.txt" the part after #
        // would become a fragment.
        QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl(target);
        return QDesktopServices::openUrl(url);
    }
};

struct ProcessWide {
    QString resourceRoot = ":";
    std::unique_ptr<Opener> opener = std::make_unique<DesktopOpener>();
};

ProcessWide& processWide() {
    static ProcessWide p;
    return p;
}

}  // namespace

void setResourceRoot(const QString& root) { processWide().resourceRoot = root; }

QString resourceRoot() { return processWide().resourceRoot; }

void setOpener(std::unique_ptr<Opener> opener) {
    processWide().opener = opener ? std::move(opener) : std::make_unique<DesktopOpener>();
}

bool shellOpen(const QString& target) { return processWide().opener->open(target); }

}  // namespace window
