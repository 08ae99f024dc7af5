/*
 * Walks the result pages of one search and stores the videos whose files can be fetched. For each
 * page, YouTubeSearch loads the text and HandleResults takes its results in turn. VideoCheck
 * resolves a video through its watch page and a redirect, then probes the file, and a video that
 * passes goes to the store. request.hits is the shared count that stops both loops. The pauses
 * along the way block the calling thread.
 */
#include "query/youtube_search.h"

#include "query/addresses.h"
#include "query/page_scan.h"
#include "query/result_page.h"
#include "query/text_scan.h"
#include "query/work_files.h"

#include "http/fetch.h"
#include "http/video_addresses.h"
#include "platform/device_fs.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace query {
namespace {

// Bounds the walk when the wanted number is not reached: 51 differing pages at 7 s each spend 357
// s in page pauses alone.
constexpr int kMaxResultPages = 51;
constexpr long kPauseBetweenPagesMs = 7000;

// The first block of the video file arrives and is not empty; up to three tries.
bool ProbeVideo(const std::string& videoAddress, const WorkFiles& files) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            platform::sleepMs(500);
        std::int32_t contentLength = 0;
        std::uint32_t byteCount = 0;
        http::FetchResult result =
            http::Fetch(videoAddress, files.body(), files.header(), &contentLength, &byteCount, 0, 0);
        std::optional<std::uint64_t> size = platform::fileSize(files.body());
        if (result.code == http::kFetchOk && size && *size > 0)
            return true;
    }
    return false;
}

// The video address that the service redirects the video request to.
std::optional<std::string> ResolveVideoAddress(const std::string& videoId, const WorkFiles& files) {
    const std::string& service = platform::settings().youtubeUrl;
    if (FetchPage(http::WatchPageAddress(service, videoId), files).code != http::kFetchOk)
        return std::nullopt;
    std::optional<std::string> page = ReadPage(files.body());
    if (!page)
        return std::nullopt;
    size_t cursor = 0;
    std::optional<std::string> token = ExtractBetween(*page, cursor, "\"t\": \"", "\",");
    if (!token)
        return std::nullopt;
    platform::trace("TSID : %s\n", token->c_str());
    // Cleared so that the headers read below come from the video request and not from the watch
    // page.
    files.remove();

    if (FetchPage(http::VideoRequestAddress(service, videoId, *token), files).code != http::kFetchOk)
        return std::nullopt;
    std::optional<std::string> headers = ReadPage(files.header());
    if (!headers)
        return std::nullopt;
    cursor = 0;
    std::optional<std::string> address = ExtractBetween(*headers, cursor, "Location: ", "\r\n");
    files.remove();
    return address;
}

// Handles the results of one page; gives the page's ids, concatenated.
std::string HandleResults(std::string_view page, SearchRequest& request) {
    std::string pageIds;
    size_t cursor = 0;
    while (std::optional<VideoResult> result = NextVideoResult(page, cursor)) {
        // A missing time is stored as -1, which keeps it apart from the 0 of "0:00".
        int length = result->timeText.empty() ? -1 : PlayTime(result->timeText);
        if (VideoCheck(result->videoId, request.dataFolder)) {
            int id = -1;
            int existed = 0;
            // Only a new row counts as a hit; a video stored before must not use up the limit
            // again.
            if (store::InsertMusic(request.queryId, store::kYouTube, request.resolution, result->videoId,
                                   result->title, length, result->description, request.previewTime, id, existed) &&
                !existed)
                ++request.hits;
        }
        platform::trace("%d. %s\t%s\n%s\n%s\n\n", request.hits + 1, result->videoId.c_str(),
                        result->timeText.c_str(), result->title.c_str(), result->description.c_str());
        // Videos that failed the check are included, so a page where none passed still differs
        // from an empty one.
        pageIds += result->videoId;
        if (request.hits >= request.maxResults)
            break;
    }
    return pageIds;
}

}  // namespace

int PlayTime(std::string_view timeText) {
    std::vector<std::string> parts = SplitAtRuns(timeText.substr(0, 259), ':');
    long long numbers[3] = {0, 0, 0};
    size_t count = std::min(parts.size(), size_t{3});
    for (size_t i = 0; i < count; ++i)
        for (char c : parts[i]) {
            if (c < '0' || c > '9')
                break;
            // Capped at each digit, so a long run of digits cannot overflow, and the hours times
            // 3600 still fit a long long.
            numbers[i] = std::min(numbers[i] * 10 + (c - '0'), static_cast<long long>(INT_MAX));
        }
    long long seconds = 0;
    // "1:02:03" gives 3600 + 120 + 3 = 3723 and "3:45" gives 180 + 45 = 225. Parts after the third
    // are ignored.
    if (count == 3)
        seconds = numbers[0] * 3600 + numbers[1] * 60 + numbers[2];
    else if (count == 2)
        seconds = numbers[0] * 60 + numbers[1];
    else if (count == 1)
        seconds = numbers[0];
    return static_cast<int>(std::min(seconds, static_cast<long long>(INT_MAX)));
}

bool VideoCheck(const std::string& videoId, const std::string& dataFolder) {
    WorkFiles files(dataFolder);
    platform::trace("Get Video : %s\n", videoId.c_str());
    std::optional<std::string> videoAddress = ResolveVideoAddress(videoId, files);
    bool passed = false;
    if (videoAddress) {
        platform::trace("Get VideoFileURL %s\n", videoAddress->c_str());
        platform::sleepMs(1000);
        passed = ProbeVideo(*videoAddress, files);
    }
    // Also clears what an early return of ResolveVideoAddress left behind.
    files.remove();
    // When the address resolves but all three tries fail, the pauses add up to 5 s: 1 s before the
    // probe, twice 0.5 s between tries, and 3 s here.
    if (!passed)
        platform::sleepMs(3000);
    return passed;
}

SearchResult YouTubeSearch(SearchRequest& request) {
    // Rows that the query already has count towards the limit, so a search that is full asks for
    // no page.
    request.hits = store::CountMusicOfQuery(request.queryId);
    if (request.queryId < 0)
        return kSearchFailed;
    std::string previousIds;
    for (int page = 1; request.hits < request.maxResults && page <= kMaxResultPages; ++page) {
        std::string address = YouTubeResultsAddress(platform::settings().youtubeUrl, request.text,
                                                    request.queryType, page);
        platform::trace("Search YouTube : %s\n", address.c_str());
        WorkFiles files(request.dataFolder);
        SearchResult end = kSearchFailed;
        std::optional<std::string> text = FetchResultPage(address, files, end);
        // Videos inserted from earlier pages stay in the store and in request.hits, even when a
        // later page ends the search as failed.
        if (!text)
            return end;
        std::string pageIds = HandleResults(*text, request);
        files.remove();
        // A page with the same ids as the one before ends the walk. previousIds starts empty, so a
        // first page without results ends it at once; a later empty page does so only when the
        // next is empty too.
        if (LowerAscii(pageIds) == LowerAscii(previousIds))
            return kSearchDone;
        previousIds = std::move(pageIds);
        platform::sleepMs(kPauseBetweenPagesMs);
    }
    return kSearchDone;
}

}  // namespace query
