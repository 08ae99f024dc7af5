#pragma once
// One HTTP GET of a URL: the body goes to one file, the raw response headers
// to another, and the outcome is a small result code plus a platform error.

#include <cstdint>
#include <string>

namespace http {

// Result codes: 0 success, otherwise the failing step.
enum FetchCode : int {
    kFetchOk = 0,
    kFetchOpen = 2,           // "InternetOpen"
    kFetchBadUrl = 3,         // "Bad URL format"
    kFetchConnect = 4,        // "InternetConnect"
    kFetchOpenRequest = 7,    // "HttpOpenRequest"
    kFetchSend = 9,           // "HttpSend"
    kFetchQueryInfo = 10,     // "HttpQueryInfo"
    kFetchAuth = 11,          // status 401
    kFetchProxyAuth = 12,     // status 407, or the header block could not be read
    kFetchBodyFile = 13,      // the body file could not be created
    kFetchRead = 14,          // "InternetReadFile"
    kFetchWrite = 15,         // a block was not written whole
    kFetchCloseRequest = 16,  // "CloseHandle on hReq"
    kFetchCloseConnect = 17,  // "CloseHandle on hConnect"
    kFetchCloseOpen = 18,     // "CloseHandle on hOpen"
};

struct FetchResult {
    int code = kFetchOk;
    std::uint32_t platformError = 0;  // internet error numbers from 12001 up, or errno
    int httpStatus = 0;               // the response status, 0 when none arrived
    std::string contentType;          // the answer's Content-Type value, empty when none
};

// Time-outs of one fetch; tests pass shorter ones.
struct FetchOptions {
    long connectTimeoutMs = 60000;
    long stallTimeoutMs = 30000;   // a transfer that receives no byte this long ends
    long headerTimeoutMs = 60000;  // the header block must be in this long after the connection stands
    // The body must bring at least bodyWindowMinBytes in every bodyWindowMs
    // (1 KB a second on average); a slower one ends as a time-out.
    long bodyWindowMs = 60000;
    long bodyWindowMinBytes = 60 * 1024;
    // The whole fetch, connection included, ends as a time-out after this
    // long; 0: no such limit. Callers with a deadline of their own set it.
    long transferTimeoutMs = 0;
    std::string caFile;           // certificate authorities to trust (PEM file); empty: the system's
    std::string userAgent;        // empty: the User-Agent every service gets ("MS Internet Explorer 6")
    // Redirects followed (RedirectTarget in redirect.h decides each one); the
    // outputs and both files then hold the last answer's. A redirect not
    // followed is the fetch's answer, as with 0.
    int maxRedirects = 0;
    // A length of 0 or less reads as the answer's Content-Length, so that the
    // limit cuts a per cent of the file; without one the first block stays all.
    bool lengthFromAnswer = false;
};

// Fetches url. bodyPath and headerPath are device paths. contentLength and
// byteCount are optional outputs, set to 0 first. length and limit shape the
// stop rule: page fetch (none, none, 0, -1), link probe (given, given, -1, 1),
// video probe (given, given, 0, 0), preview download (given, given, row length,
// preview seconds or percent), whole download (given, given, any length above
// 0, -1). A length of 0 or less stops after the first block.
FetchResult Fetch(const std::string& url, const std::string& bodyPath, const std::string& headerPath,
                  std::int32_t* contentLength, std::uint32_t* byteCount, std::int32_t length,
                  std::int32_t limit, const FetchOptions& options = {});

// The text of an internet error number ("Timeout" for 12002); "default" otherwise.
const char* ErrorText(std::uint32_t platformError);

}  // namespace http
