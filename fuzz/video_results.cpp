// The video search's result page, read as the search reads it: the page from
// its work file, then one result after the other on one cursor. Each id then
// goes into the watch page address and a file name.

#include "support/fuzz_support.h"

#include "media/media_name.h"
#include "http/url.h"
#include "http/video_addresses.h"
#include "query/page_scan.h"
#include "query/text_scan.h"
#include "query/youtube_search.h"

#include <optional>

namespace {

bool isPrintable(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

void checkId(const std::string& videoId) {
    std::string watch = http::WatchPageAddress(fuzz::kService, videoId);
    http::CheckedUrl checked = http::CheckUrl(watch);
    fuzz::check(checked.error != 0 || checked.url.starts_with(std::string(fuzz::kService) + "/watch?v="),
                "an id stays in the query of its watch page address");
    std::string name = media::VideoFileName(videoId);
    fuzz::check(name.find('/') == std::string::npos && name.find('\\') == std::string::npos,
                "an id's file name stays in its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> page = query::ReadPage(file.devicePath());
    fuzz::check(page.has_value(), "the page's work file reads");
    size_t cursor = 0;
    while (std::optional<query::VideoResult> result = query::NextVideoResult(*page, cursor)) {
        fuzz::check(cursor <= page->size(), "the cursor stays on the page");
        fuzz::check(!result->videoId.empty() && page->find(result->videoId) != std::string::npos,
                    "an id is text of the page");
        fuzz::check(result->videoId.find("\" ") == std::string::npos, "an id ends at its end marker");
        fuzz::check(isPrintable(result->title) && isPrintable(result->description),
                    "titles and descriptions are printable");
        if (!result->timeText.empty())
            fuzz::check(query::PlayTime(result->timeText) >= 0, "a play time is not negative");
        checkId(result->videoId);
    }
    return 0;
}
