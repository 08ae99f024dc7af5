/*
 * Chains two fetches and a download, each fed by what the previous step found. Both fetches go
 * through FetchAndRead and one pair of work files: the first is read back as a body, the second as
 * headers. A step that yields nothing ends the chain without a retry.
 */
#include "get/video_page.h"

#include "media/media_name.h"
#include "get/value_cut.h"
#include "get/work_files.h"

#include "http/fetch.h"
#include "http/video_addresses.h"
#include "platform/device_fs.h"
#include "platform/format.h"
#include "platform/pause.h"
#include "platform/settings.h"

#include <optional>

namespace get {
namespace {

constexpr std::string_view kTokenStart = "\"t\": \"";
constexpr std::string_view kTokenEnd = "\",";
constexpr std::string_view kAddressStart = "Location: ";
constexpr std::string_view kAddressEnd = "\r\n";

enum class Part { Body, Header };

// Fetches url as a page into the work files and reads one of them back whole.
std::optional<std::string> FetchAndRead(const std::string& url, const WorkFiles& work, Part part,
                                        Transfer& transfer) {
    // Reset first, so that an address over the length limit does not leave the previous fetch's
    // outcome here.
    transfer = Transfer{};
    if (url.size() > kMaxAddressLength)
        return std::nullopt;
    // With maxRedirects left at 0 a redirect is not followed, so the header file keeps its
    // Location line for CutVideoAddress.
    http::FetchResult result = http::Fetch(url, work.body(), work.header(), nullptr, nullptr, 0, -1);
    transfer = Transfer(result);
    if (result.code != http::kFetchOk)
        return std::nullopt;
    return platform::readWholeFile(part == Part::Body ? work.body() : work.header());
}

}  // namespace

std::optional<std::string> CutVideoToken(std::string_view watchPage) {
    return CutValue(watchPage, kTokenStart, kTokenEnd);
}

std::optional<std::string> CutVideoAddress(std::string_view headerText) {
    return CutValue(headerText, kAddressStart, kAddressEnd);
}

void ResolveAndDownloadVideo(const std::string& dataFolder, const std::string& videoId, const CopyRequest& copy,
                             std::string& targetPath, Transfer& transfer) {
    WorkFiles work(dataFolder);
    std::string name = media::VideoFileName(videoId);
    // Tested before the first fetch, so a name that does not fit leaves transfer as the caller
    // passed it.
    if (!FitsPathLimit(dataFolder, name))
        return;
    const std::string& service = platform::settings().youtubeUrl;
    std::optional<std::string> page = FetchAndRead(http::WatchPageAddress(service, videoId), work, Part::Body, transfer);
    std::optional<std::string> token = page ? CutVideoToken(*page) : std::nullopt;
    if (!token)
        return;
    // The page is already in memory, and the next fetch writes to the same two paths.
    work.remove();

    std::optional<std::string> headers =
        FetchAndRead(http::VideoRequestAddress(service, videoId, *token), work, Part::Header, transfer);
    std::optional<std::string> address = headers ? CutVideoAddress(*headers) : std::nullopt;
    if (!address)
        return;
    work.remove();

    targetPath = platform::format("%s\\%s", dataFolder.c_str(), name.c_str());
    platform::sleepMs(1000);
    transfer = DownloadMedia(*address, targetPath, work.header(), copy);
}

}  // namespace get
