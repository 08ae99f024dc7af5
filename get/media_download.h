#pragma once
// Downloading a media file into the data folder and filing it into the folder
// of its kind ("Preview" or "Full").

#include "http/fetch.h"
#include "store/music_records.h"

#include <cstdint>
#include <string>

namespace get {

enum Kind { kPreviewCopy = 2, kFullCopy = 3 };

// What to retrieve of an item: a Preview copy is cut after its preview time
// (after its first block when the item's Length is 0 or less and the size
// cannot come from the answer); a Full copy is always the whole file.
struct CopyRequest {
    Kind kind = kFullCopy;
    int length = 0;       // the item's Length: play seconds, or the file's size
    int previewTime = 0;  // seconds, or per cent of a web file; a Full copy ignores it
    // A web file stored without its size takes it from the answer's
    // Content-Length, so its Preview is still a per cent of the file.
    bool sizeFromAnswer = false;
};

// Paths and addresses beyond these lengths are refused: the item fails. The
// address limit is the one the query worker stores located addresses by.
constexpr size_t kMaxPathLength = 259;
constexpr size_t kMaxAddressLength = store::kMusicIdFetchLimit;

// What one media download reports.
struct Transfer {
    int code = 0;                     // the fetch's result code, 0 for success
    std::uint32_t platformError = 0;  // internet errors from 12001 up, or errno
    int httpStatus = 0;
    std::string contentType;
    std::uint32_t bytes = 0;

    Transfer() = default;
    explicit Transfer(const http::FetchResult& result, std::uint32_t byteCount = 0)
        : code(result.code), platformError(result.platformError), httpStatus(result.httpStatus),
          contentType(result.contentType), bytes(byteCount) {}

    // A copy counts only when its transfer ended well (the preview cut included)
    // and the answer was the file itself: a redirect or error page is no copy.
    bool succeeded() const { return code == 0 && httpStatus >= 200 && httpStatus < 300; }
};

// True when a file of this name fits the path limit in the data folder and in
// either kind folder.
bool FitsPathLimit(const std::string& dataFolder, const std::string& fileName);

// Downloads address into targetPath (created or emptied) with the response
// headers in headerPath, cut as the copy asks. Redirects are followed as
// RedirectTarget (http/redirect.h) allows, at most kMaxMediaRedirects.
Transfer DownloadMedia(const std::string& address, const std::string& targetPath, const std::string& headerPath,
                       const CopyRequest& copy);

// Downloads a web file straight from its address into the data folder under its
// media file name (WebFileName with the row's fileType). Sets targetPath only
// when the download was started.
void DownloadWebFile(const std::string& dataFolder, const std::string& address, const std::string& fileType,
                     const CopyRequest& copy, std::string& targetPath, Transfer& transfer);

// True when the downloaded answer is a web page and not a media file: served
// as text/html, or its first block reads as a page. An error or "download
// here" page answered with 200 is no copy.
bool IsWebPageAnswer(const std::string& targetPath, const Transfer& transfer);

// Moves targetPath into the kind's folder, replacing an earlier copy there, and
// marks the item retrieved; a Full copy is then placed in the user's music
// folder (keep/keeper.h). False when the move failed (nothing is marked then).
bool FileAndMark(const std::string& dataFolder, int queryId, int id, Kind kind, const std::string& targetPath);

}  // namespace get
