#include "http/fetch.h"

#include "http/body_writer.h"
#include "http/header_block.h"
#include "http/internet_error.h"
#include "http/redirect.h"
#include "http/url.h"
#include "platform/device_fs.h"
#include "platform/trace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace http {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr const char* kUserAgent = "MS Internet Explorer 6";

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Sets options one after the other; the first failure sticks.
class OptionSetter {
public:
    explicit OptionSetter(CURL* easy) : easy_(easy) {}
    template <typename T>
    void operator()(CURLoption option, T value) {
        if (code_ == CURLE_OK)
            code_ = curl_easy_setopt(easy_, option, value);
    }
    CURLcode code() const { return code_; }

private:
    CURL* easy_;
    CURLcode code_ = CURLE_OK;
};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The step a failing result code names in its trace line, or nullptr.
const char* StepName(int code) {
    switch (code) {
    case kFetchOpen: return "InternetOpen";
    case kFetchBadUrl: return "Bad URL format";
    case kFetchConnect: return "InternetConnect";
    case kFetchOpenRequest: return "HttpOpenRequest";
    case kFetchSend: return "HttpSend";
    case kFetchQueryInfo: return "HttpQueryInfo";
    case kFetchRead: return "InternetReadFile";
    case kFetchCloseRequest: return "CloseHandle on hReq";
    case kFetchCloseConnect: return "CloseHandle on hConnect";
    case kFetchCloseOpen: return "CloseHandle on hOpen";
    default: return nullptr;
    }
}

// One fetch on one libcurl handle; nothing of it outlives the call.
class Transfer {
public:
    Transfer(std::string bodyPath, std::string headerPath, std::int32_t* contentLength, StopRule rule,
             const FetchOptions& options)
        : bodyPath_(std::move(bodyPath)), headerPath_(std::move(headerPath)), contentLength_(contentLength),
          options_(options), body_(rule) {}

    FetchResult run(const std::string& url);
    // The Location value of the answer, empty when it named none.
    std::string location() const { return headers_.location(); }

private:
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int onConnected(void* self, char*, char*, int, int);
    static int onSocketOpened(void* self, curl_socket_t socket, curlsocktype purpose);
    static int onSocketClosing(void* self, curl_socket_t socket);

    CURLcode setConnectionOptions(const std::string& url);
    CURLcode setRequestOptions();
    bool outOfTime(Clock::time_point now);
    Clock::time_point lastArrival(Clock::time_point now) const;
    bool acceptHeaders();
    void writeHeaderFile() const;
    bool takeBody(const char* data, std::size_t size);
    FetchResult outcome(CURLcode code);
    FetchResult result(int code, std::uint32_t platformError) const;

    std::string bodyPath_;
    std::string headerPath_;
    std::int32_t* contentLength_;
    const FetchOptions& options_;
    // The transfer's open connections. It outlives easy_, whose cleanup closes
    // the connections it still holds through onSocketClosing.
    std::vector<curl_socket_t> sockets_;
    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<curl_slist, ListDeleter> requestHeaders_;
    HeaderBlock headers_;
    BodyWriter body_;
    std::optional<FetchResult> decided_;  // a failure or refusal met inside a callback
    bool stopped_ = false;                // the stop rule ended the body
    bool connected_ = false;
    bool timedOut_ = false;
    Clock::time_point connectedAt_ = Clock::now();
    Clock::time_point lastReceived_ = Clock::now();  // the last header line or body bytes handed over
    Clock::time_point windowStart_ = Clock::now();   // of the body's current rate window
    long windowBytes_ = 0;
};

FetchResult Transfer::run(const std::string& url) {
    InitCurlOnce();
    easy_.reset(curl_easy_init());
    if (!easy_)
        return result(kFetchOpen, kErrInternal);
    CheckedUrl checked = CheckUrl(url);
    if (checked.error != 0)
        return result(kFetchBadUrl, checked.error);
    if (CURLcode code = setConnectionOptions(checked.url); code != CURLE_OK)
        return result(kFetchConnect, InternetErrorOf(code, easy_.get()));
    if (CURLcode code = setRequestOptions(); code != CURLE_OK)
        return result(kFetchOpenRequest, InternetErrorOf(code, easy_.get()));
    return outcome(curl_easy_perform(easy_.get()));
}

CURLcode Transfer::setConnectionOptions(const std::string& url) {
    OptionSetter set(easy_.get());
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_PROXY, "");  // direct: proxy variables of the environment do not apply
    set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options_.transferTimeoutMs);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty())
        set(CURLOPT_CAINFO, options_.caFile.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_SOCKOPTFUNCTION, &Transfer::onSocketOpened);
    set(CURLOPT_SOCKOPTDATA, this);
    set(CURLOPT_CLOSESOCKETFUNCTION, &Transfer::onSocketClosing);
    set(CURLOPT_CLOSESOCKETDATA, this);
    return set.code();
}

CURLcode Transfer::setRequestOptions() {
    requestHeaders_.reset(curl_slist_append(nullptr, "Accept: */*"));
    if (!requestHeaders_)
        return CURLE_OUT_OF_MEMORY;
    OptionSetter set(easy_.get());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    set(CURLOPT_USERAGENT, options_.userAgent.empty() ? kUserAgent : options_.userAgent.c_str());
    set(CURLOPT_HTTPHEADER, requestHeaders_.get());
    set(CURLOPT_FOLLOWLOCATION, 0L);
    // Receive in large reads; the body is still cut into 4096-byte blocks.
    set(CURLOPT_BUFFERSIZE, static_cast<long>(BodyWriter::kFileBufferSize));
    set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    return set.code();
}

std::size_t Transfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    std::size_t bytes = size * count;
    Clock::time_point now = Clock::now();
    transfer->lastReceived_ = now;
    if (!transfer->headers_.addLine({data, bytes}))
        return bytes;
    transfer->windowStart_ = now;  // the body's rate counts from the end of the header block
    return transfer->acceptHeaders() ? bytes : 0;
}

std::size_t Transfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    std::size_t bytes = size * count;
    transfer->lastReceived_ = Clock::now();
    transfer->windowBytes_ += static_cast<long>(bytes);
    return transfer->takeBody(data, bytes) ? bytes : 0;
}

// Ends a transfer that runs out of time once the connection stands; the
// connect time-out covers the time before.
int Transfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(self);
    if (!transfer->connected_ || !transfer->outOfTime(Clock::now()))
        return 0;
    transfer->timedOut_ = true;
    return 1;
}

int Transfer::onConnected(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(self);
    transfer->connected_ = true;
    transfer->connectedAt_ = Clock::now();
    transfer->lastReceived_ = transfer->connectedAt_;
    return CURL_PREREQFUNC_OK;
}

// The time limits of a standing connection: no byte for the stall time-out,
// a header block not complete within its time-out, or a body window that
// brought fewer bytes than the minimal rate asks.
bool Transfer::outOfTime(Clock::time_point now) {
    auto since = [now](Clock::time_point then) { return std::chrono::duration_cast<Milliseconds>(now - then).count(); };
    // The sockets are asked only when what libcurl handed over looks stalled.
    if (since(lastReceived_) >= options_.stallTimeoutMs && since(lastArrival(now)) >= options_.stallTimeoutMs)
        return true;
    if (!headers_.complete())
        return since(connectedAt_) >= options_.headerTimeoutMs;
    if (since(windowStart_) < options_.bodyWindowMs)
        return false;
    if (windowBytes_ < options_.bodyWindowMinBytes)
        return true;
    windowStart_ = now;
    windowBytes_ = 0;
    return false;
}

// When a connection of the transfer last received any byte. libcurl hands a
// header line over only once it is whole, so a line arriving a byte at a time
// would look like silence; the sockets know better.
Clock::time_point Transfer::lastArrival(Clock::time_point now) const {
    Clock::time_point last = lastReceived_;
    for (curl_socket_t socket : sockets_) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0)
            last = std::max(last, now - Milliseconds(info.tcpi_last_data_recv));
    }
    return last;
}

int Transfer::onSocketOpened(void* self, curl_socket_t socket, curlsocktype) {
    static_cast<Transfer*>(self)->sockets_.push_back(socket);
    return CURL_SOCKOPT_OK;
}

int Transfer::onSocketClosing(void* self, curl_socket_t socket) {
    std::erase(static_cast<Transfer*>(self)->sockets_, socket);
    return close(socket);
}

// The final response's headers are in: decide on the status, save the header
// block and create the body file. Returns false when the fetch ends here.
bool Transfer::acceptHeaders() {
    if (headers_.status() == 401) {
        decided_ = result(kFetchAuth, 0);
        return false;
    }
    if (headers_.status() == 407) {
        decided_ = result(kFetchProxyAuth, 0);
        return false;
    }
    if (headers_.tooLong()) {
        decided_ = result(kFetchProxyAuth, ERANGE);
        return false;
    }
    if (contentLength_)
        *contentLength_ = headers_.contentLength();
    writeHeaderFile();
    if (int error = body_.open(platform::hostPath(bodyPath_)); error != 0) {
        decided_ = result(kFetchBodyFile, static_cast<std::uint32_t>(error));
        return false;
    }
    return true;
}

// A header file that cannot be created is not a failure: the fetch goes on.
void Transfer::writeHeaderFile() const {
    File file(std::fopen(platform::hostPath(headerPath_).c_str(), "w"));
    if (file)
        std::fputs(headers_.text().c_str(), file.get());
}

bool Transfer::takeBody(const char* data, std::size_t size) {
    switch (body_.take(data, size)) {
    case BodyWriter::Step::More:
        return true;
    case BodyWriter::Step::Stop:
        stopped_ = true;
        return false;
    case BodyWriter::Step::WriteFailed:
        decided_ = result(kFetchWrite, static_cast<std::uint32_t>(body_.writeError()));
        return false;
    }
    return false;
}

FetchResult Transfer::outcome(CURLcode code) {
    if (decided_)
        return *decided_;
    if (stopped_ || (code == CURLE_OK && headers_.complete())) {
        if (body_.finish() == BodyWriter::Step::WriteFailed)
            return result(kFetchWrite, static_cast<std::uint32_t>(body_.writeError()));
        return result(kFetchOk, 0);
    }
    std::uint32_t error = timedOut_ ? kErrTimeout : InternetErrorOf(code, easy_.get());
    if (headers_.complete())
        return result(kFetchRead, error);
    // libcurl refuses a header line of over 100 KB as running out of memory.
    if (headers_.tooLong() || (code == CURLE_OUT_OF_MEMORY && headers_.status() != 0))
        return result(kFetchProxyAuth, ERANGE);
    return result(kFetchSend, code == CURLE_OK ? kErrInvalidServerResponse : error);
}

// Builds the result and composes the trace line of a failing step.
FetchResult Transfer::result(int code, std::uint32_t platformError) const {
    if (const char* step = StepName(code))
        platform::trace("%s : %s (%d)\n", step, ErrorText(platformError), static_cast<int>(platformError));
    return {code, platformError, headers_.status(), headers_.contentType()};
}

}  // namespace

FetchResult Fetch(const std::string& url, const std::string& bodyPath, const std::string& headerPath,
                  std::int32_t* contentLength, std::uint32_t* byteCount, std::int32_t length,
                  std::int32_t limit, const FetchOptions& options) {
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        if (contentLength)
            *contentLength = 0;
        if (byteCount)
            *byteCount = 0;
        Transfer transfer(bodyPath, headerPath, contentLength,
                          StopRule{contentLength, byteCount, length, limit, options.lengthFromAnswer}, options);
        FetchResult result = transfer.run(address);
        if (redirects == options.maxRedirects || result.code != kFetchOk || !IsRedirectStatus(result.httpStatus))
            return result;
        std::optional<std::string> target = RedirectTarget(address, transfer.location());
        if (!target) {
            platform::trace("Redirect from %s to \"%s\" not followed\n", address.c_str(), transfer.location().c_str());
            return result;
        }
        address = *target;
    }
}

}  // namespace http
