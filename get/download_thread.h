#pragma once
// The download thread: walks the wanted copies with one cursor per kind and
// retrieves one Preview and one Full copy per pass. A copy that failed N times
// in a row waits 2^N minutes (at most a day, times TUNESCOUT_TIME_SCALE)
// before it is tried again.

#include "get/media_download.h"

#include <string>

namespace store {
struct PendingMusic;
enum class RetrievalOutcome;
}

namespace get {

class DownloadThread {
public:
    explicit DownloadThread(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // One pass: a Preview step and a Full step, then the 3000 ms pause when
    // neither found a wanted copy. True when one did.
    bool runPass();
    // Passes until a fault outside an item's transfer ends the thread.
    void run();

private:
    // Retrieves the next wanted copy of kind above cursor and moves the cursor
    // to it; back to -1 when there is none. True when there was one.
    bool step(Kind kind, int& cursor);
    // Downloads the copy, judges and files it, and records the outcome.
    void retrieve(const store::PendingMusic& item, Kind kind);
    // Files the downloaded target; deletes it when it is empty, failed or a web
    // page.
    store::RetrievalOutcome judge(const store::PendingMusic& item, Kind kind, const std::string& targetPath,
                                  const Transfer& transfer);

    std::string dataFolder_;
    int previewCursor_ = -1;
    int fullCursor_ = -1;
};

}  // namespace get
