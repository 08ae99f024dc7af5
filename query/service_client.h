#pragma once
// A search service as the query worker talks to it: one request at a time, a
// pause between two, a User-Agent that names the program, a deadline for each
// search pass, and a cool-down when the service asks to be left alone.

#include "query/search_request.h"

#include "http/fetch.h"

#include <chrono>
#include <optional>
#include <string>

namespace query {

// When a service may be asked again after it answered 429 or 503. The worker
// keeps one per service for its whole life.
class CoolDown {
public:
    static constexpr long kFirstMs = 60'000;
    static constexpr long kLongestMs = 30 * 60'000;

    explicit CoolDown(std::string service) : service_(std::move(service)) {}

    // True while a cool-down lasts; the first look after it ended writes its trace line.
    bool active();
    // The scaled milliseconds the cool-down still lasts; 0 when none does.
    long msLeft() const;
    // Starts a cool-down of retryAfterMs when the answer named one, else of
    // 60 s doubling with each cool-down in a row; at most 30 min either way,
    // scaled by the time scale. Returns the unscaled length chosen.
    long start(std::optional<long> retryAfterMs);
    // An answer came: the next cool-down starts from 60 s again.
    void answered() { nextMs_ = kFirstMs; }

private:
    std::string service_;
    std::chrono::steady_clock::time_point until_{};
    long nextMs_ = kFirstMs;
    bool active_ = false;
};

// What the worker keeps of one service between searches, and the limits of one pass.
struct ServiceState {
    explicit ServiceState(std::string service) : name(service), coolDown(std::move(service)) {}

    std::string name;  // in trace lines
    CoolDown coolDown;
    long passMs = 90'000;      // one pass of one search ends by then, whatever is left
    http::FetchOptions fetch;  // each request's own time limits, bounded by the time left
};

// How one request went.
struct Reply {
    enum Kind {
        kText,      // a 2xx answer, read
        kFailed,    // no answer, another status, or a body that cannot be read
        kRefused,      // 429 or 503: a cool-down started
        kTooLong,      // the address is too long to fetch
        kNotAsked,     // the pass is out of time
        kCoolingDown,  // not asked: the service cools down
    } kind = kFailed;
    std::string text;
};

// How a search ends on a reply that brought no text: refused, cooling down or failed.
SearchResult EndWithout(const Reply& reply);

// One search pass's requests to one service.
class ServiceClient {
public:
    ServiceClient(std::string dataFolder, ServiceState& state, long pauseMs);

    // Asks for address after the pause, within the time the pass has left.
    Reply get(const std::string& address);

private:
    long msLeft() const;

    std::string dataFolder_;
    ServiceState& state_;
    long pauseMs_;
    std::chrono::steady_clock::time_point deadline_;
    int requests_ = 0;
};

// A Retry-After value in milliseconds: delta-seconds or an HTTP date; nullopt
// when the header block has none that can be read.
std::optional<long> RetryAfterMs(const std::string& headerBlock);

}  // namespace query
