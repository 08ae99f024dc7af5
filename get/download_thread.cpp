#include "get/download_thread.h"

#include "get/video_page.h"

#include "platform/device_fs.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <chrono>
#include <exception>

namespace get {
namespace {

constexpr std::uint32_t kFirstInternetError = 12001;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The next wanted copy that is not waiting after failures.
bool FindNext(Kind kind, int cursor, store::PendingMusic& item) {
    try {
        return store::NextDueMusic(kind == kPreviewCopy, cursor, NowMs(), platform::settings().timeScale, item) == 1;
    } catch (...) {
        return false;  // a failed selection finds nothing
    }
}

// A success clears the item's failures; a failure counts one more, with its figures.
void RecordOutcome(const store::PendingMusic& item, Kind kind, store::RetrievalOutcome outcome,
                   const Transfer& transfer) {
    if (outcome == store::RetrievalOutcome::Retrieved) {
        store::ClearRetrievalFailures(item.queryId, item.id, kind);
        return;
    }
    store::RecordRetrievalFailure({item.queryId, item.id, kind, 0, outcome, transfer.code, transfer.platformError,
                                   transfer.httpStatus, NowMs()});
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
                DownloadWebFile(dataFolder_, item.musicId, item.description, copy, targetPath, transfer);
        } catch (...) {
            // The target file, as far as it got, decides the outcome below.
        }
    }
    store::RetrievalOutcome outcome = judge(item, kind, targetPath, transfer);
    RecordOutcome(item, kind, outcome, transfer);
    if (outcome != store::RetrievalOutcome::Retrieved && transfer.platformError >= kFirstInternetError)
        PauseAfterInternetError();
}

store::RetrievalOutcome DownloadThread::judge(const store::PendingMusic& item, Kind kind,
                                              const std::string& targetPath, const Transfer& transfer) {
    using Outcome = store::RetrievalOutcome;
    // No target: a page before the download failed or gave no address, or the name was refused.
    if (targetPath.empty())
        return transfer.code != 0 ? Outcome::Failed : Outcome::NotDownloaded;
    std::optional<std::uint64_t> size = platform::fileSize(targetPath);
    if (!size)
        return Outcome::Failed;
    Outcome outcome = !transfer.succeeded()                    ? Outcome::Failed
                      : *size == 0                             ? Outcome::Empty
                      : IsWebPageAnswer(targetPath, transfer) ? Outcome::WebPage
                                                               : Outcome::Retrieved;
    if (outcome != Outcome::Retrieved) {
        platform::deleteFile(targetPath);
        return outcome;
    }
    return FileAndMark(dataFolder_, item.queryId, item.id, kind, targetPath) ? Outcome::Retrieved
                                                                             : Outcome::NotFiled;
}

}  // namespace get
