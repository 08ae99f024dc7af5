#include "get/download_thread.h"

#include "get/video_page.h"

#include "platform/device_fs.h"
#include "platform/pause.h"
#include "platform/trace.h"
#include "store/store.h"

#include <exception>

namespace get {
namespace {

constexpr std::uint32_t kFirstInternetError = 12001;

bool FindNext(Kind kind, int cursor, store::PendingMusic& item) {
    try {
        return store::NextPendingMusic(kind == kPreviewCopy, cursor, item) == 1;
    } catch (...) {
        return false;  // a failed selection finds nothing
    }
}

// After an internet error the connection may be coming back: give it a moment.
void PauseAfterInternetError() {
    for (int i = 0; i < 29; ++i)
        platform::sleepMs(100);
}

}  // namespace

bool DownloadThread::runPass() {
    bool found = step(kPreviewCopy, previewCursor_);
    found = step(kFullCopy, fullCursor_) || found;
    // The pause bounds idle polling; while copies are wanted it would only make the user wait.
    if (!found)
        platform::sleepMs(3000);
    return found;
}

void DownloadThread::run() {
    try {
        for (;;)
            runPass();
    } catch (...) {
        platform::trace("The download thread ended on a fault.\n");
    }
}

bool DownloadThread::step(Kind kind, int& cursor) {
    store::PendingMusic item;
    if (!FindNext(kind, cursor, item)) {
        cursor = -1;
        return false;
    }
    cursor = item.id;
    retrieve(item, kind);
    return true;
}

void DownloadThread::retrieve(const store::PendingMusic& item, Kind kind) {
    if (item.domain != store::kYouTube && item.domain != store::kWebFile)
        return;  // unknown sources are left alone, without a pause
    CopyRequest copy{kind, item.length, item.previewTime, item.domain == store::kWebFile};
    std::string targetPath;
    Transfer transfer;
    if (item.musicId.size() <= kMaxAddressLength) {
        try {
            if (item.domain == store::kYouTube)
                ResolveAndDownloadVideo(dataFolder_, item.musicId, copy, targetPath, transfer);
            else
                DownloadWebFile(dataFolder_, item.musicId, copy, targetPath, transfer);
        } catch (...) {
            // The target file, as far as it got, decides the outcome below.
        }
    }
    bool retrieved = judge(item, kind, targetPath, transfer);
    if (!retrieved && transfer.platformError >= kFirstInternetError)
        PauseAfterInternetError();
}

bool DownloadThread::judge(const store::PendingMusic& item, Kind kind, const std::string& targetPath,
                           const Transfer& transfer) {
    if (targetPath.empty())
        return false;
    std::optional<std::uint64_t> size = platform::fileSize(targetPath);
    if (!size)
        return false;
    if (*size == 0 || !transfer.succeeded() || IsWebPageAnswer(targetPath, transfer)) {
        platform::deleteFile(targetPath);
        return false;
    }
    return FileAndMark(dataFolder_, item.queryId, item.id, kind, targetPath);
}

}  // namespace get
