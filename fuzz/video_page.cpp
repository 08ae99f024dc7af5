// The get worker's video resolution, read as it reads: the fetched file whole,
// the token cut out of it as out of a watch page and the video address as out
// of a header block; then the addresses it asks next.

#include "support/fuzz_support.h"

#include "get/video_page.h"
#include "http/url.h"
#include "http/video_addresses.h"
#include "platform/device_fs.h"

#include <optional>

namespace {

// A value cut between start and end in text: the text right after the first
// start marker, up to the first end marker from that start marker on.
void checkCut(std::string_view text, const std::optional<std::string>& value, std::string_view start,
              std::string_view end) {
    if (!value)
        return;
    text = fuzz::untilZeroByte(text);
    size_t at = text.find(start);
    fuzz::check(at != std::string_view::npos, "a value follows a start marker");
    size_t valueAt = at + start.size();
    fuzz::check(!value->empty() && text.substr(valueAt, value->size()) == *value,
                "a value is the text right after the first start marker");
    fuzz::check(text.substr(valueAt + value->size(), end.size()) == end, "a value ends at an end marker");
    fuzz::check(text.find(end, at) == valueAt + value->size(), "a value ends at the first end marker");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> text = platform::readWholeFile(file.devicePath());
    fuzz::check(text && *text == std::string_view(reinterpret_cast<const char*>(data), size),
                "a fetched file is read whole");

    std::optional<std::string> token = get::CutVideoToken(*text);
    checkCut(*text, token, "\"t\": \"", "\",");
    if (token) {
        http::CheckedUrl request = http::CheckUrl(http::VideoRequestAddress(fuzz::kService, "id", *token));
        fuzz::check(request.error != 0 ||
                        request.url.starts_with(std::string(fuzz::kService) + "/get_video?video_id=id&t="),
                    "a token stays in the query of the video request");
    }

    std::optional<std::string> address = get::CutVideoAddress(*text);
    checkCut(*text, address, "Location: ", "\r\n");
    if (address) {
        http::CheckedUrl target = http::CheckUrl(*address);
        fuzz::check(target.error != 0 || !fuzz::hasControlCharacter(target.url),
                    "a video address the fetch accepts holds no control character");
    }
    return 0;
}
