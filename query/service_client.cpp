/*
 * Sends a search pass's requests to one service and turns each outcome into a Reply. ServiceClient
 * lives for one pass and holds its deadline, while the ServiceState it refers to outlives it and
 * carries the cool-down from pass to pass. A 429 or 503 starts that cool-down, with its length
 * taken from the Retry-After header where one can be read, and later requests are then turned away
 * before any transfer.
 */
#include "query/service_client.h"

#include "query/text_scan.h"
#include "query/work_files.h"

#include "platform/device_fs.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace query {
namespace {

using Clock = std::chrono::steady_clock;

long Scaled(long ms) { return static_cast<long>(static_cast<double>(ms) * platform::settings().timeScale); }

}  // namespace

bool CoolDown::active() {
    if (!active_)
        return false;
    if (Clock::now() < until_)
        return true;
    // Cleared here so that the trace line is written once for each cool-down.
    active_ = false;
    platform::trace("%s cool-down over\n", service_.c_str());
    return false;
}

long CoolDown::msLeft() const {
    if (!active_)
        return 0;
    return std::max(0L, static_cast<long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(until_ - Clock::now()).count()));
}

long CoolDown::start(std::optional<long> retryAfterMs) {
    long ms = std::clamp(retryAfterMs.value_or(nextMs_), 0L, kLongestMs);
    // Only a length chosen here advances the doubling; one named by the service leaves it alone.
    // Without named lengths, cool-downs in a row last 60, 120, 240, 480, 960 and then 1800 s, the
    // cap.
    if (!retryAfterMs)
        nextMs_ = std::min(nextMs_ * 2, kLongestMs);
    until_ = Clock::now() + std::chrono::milliseconds(Scaled(ms));
    active_ = true;
    platform::trace("%s cool-down: not asked for %ld s\n", service_.c_str(), ms / 1000);
    return ms;
}

// The deadline runs from construction, so each pass needs a new client. The client keeps a
// reference to state, which must outlive it.
ServiceClient::ServiceClient(std::string dataFolder, ServiceState& state, long pauseMs)
    : dataFolder_(std::move(dataFolder)), state_(state), pauseMs_(pauseMs),
      deadline_(Clock::now() + std::chrono::milliseconds(state.passMs)) {}

long ServiceClient::msLeft() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
}

Reply ServiceClient::get(const std::string& address) {
    // The first request goes out at once. The pause counts against the pass, which is why the time
    // left is checked after it.
    if (requests_ > 0)
        platform::sleepMs(pauseMs_);
    if (state_.coolDown.active())
        return {Reply::kCoolingDown, {}};
    if (msLeft() <= 0)
        return {Reply::kNotAsked, {}};
    ++requests_;
    http::FetchOptions options = state_.fetch;
    options.userAgent = "TunescoutQuery/" TUNESCOUT_VERSION;
    // Whatever the service does, the request ends with the pass.
    long left = std::max(msLeft(), 1L);  // 0 would mean no limit at all
    // With 12000 ms left, a limit of 30000 becomes 12000, one of 5000 stays, and 0 becomes 12000.
    options.transferTimeoutMs = options.transferTimeoutMs > 0 ? std::min(options.transferTimeoutMs, left) : left;
    WorkFiles files(dataFolder_);
    http::FetchResult result = FetchPage(address, files, options);
    if (result.code == http::kFetchBadUrl)
        return {Reply::kTooLong, {}};
    if (result.code != http::kFetchOk)
        return {Reply::kFailed, {}};
    if (int status = result.httpStatus; status < 200 || status > 299) {
        platform::trace("%s answer %d to %s\n", state_.name.c_str(), status, address.c_str());
        if (status != 429 && status != 503)
            return {Reply::kFailed, {}};
        // The service's way of saying "not now": asking on would only make it worse.
        std::optional<std::string> headers = platform::readWholeFile(files.header());
        state_.coolDown.start(headers ? RetryAfterMs(*headers) : std::nullopt);
        return {Reply::kRefused, {}};
    }
    // Any 2xx status resets the doubling, even when the body then cannot be read.
    state_.coolDown.answered();
    std::optional<std::string> text = ReadPage(files.body());
    if (!text)
        return {Reply::kFailed, {}};
    return {Reply::kText, std::move(*text)};
}

SearchResult EndWithout(const Reply& reply) {
    switch (reply.kind) {
    case Reply::kRefused: return kSearchRefused;
    case Reply::kCoolingDown: return kSearchCoolingDown;
    // A request that was too long or not asked for lack of time also ends the search as failed.
    default: return kSearchFailed;
    }
}

std::optional<long> RetryAfterMs(const std::string& headerBlock) {
    for (const std::string& line : SplitAtRuns(headerBlock, '\n')) {
        if (LowerAscii(line).rfind("retry-after:", 0) != 0)
            continue;
        // The header name with its colon is 12 characters long, so " 120" is left of "Retry-After:
        // 120", and the result is 120000.
        std::string value = line.substr(12);
        std::erase_if(value, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
        long seconds = 0;
        auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The whole value must be digits, or it is tried as a date. Capping the seconds before
        // multiplying keeps a huge number from overflowing.
        if (failure == std::errc() && end == value.data() + value.size() && seconds >= 0)
            return std::min(seconds, CoolDown::kLongestMs / 1000) * 1000;
        // An HTTP date: "Wed, 21 Oct 2026 07:28:00 GMT".
        std::tm when{};
        std::string text = line.substr(12);
        const char* parsed = strptime(text.c_str(), " %a, %d %b %Y %H:%M:%S GMT", &when);
        if (!parsed)
            return std::nullopt;
        long ms = static_cast<long>(std::difftime(timegm(&when), std::time(nullptr)) * 1000);
        // A date already past gives 0, not a negative wait.
        return std::clamp(ms, 0L, CoolDown::kLongestMs);
    }
    return std::nullopt;
}

}  // namespace query
