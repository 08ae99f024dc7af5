// Openverse's audio search answers, read as the Openverse search reads them:
// the answer from its work file. What passes is at most a page of playable
// files at web addresses, under titles fit to show.

#include "support/fuzz_support.h"

#include "http/network_kind.h"
#include "query/openverse_answers.h"
#include "query/text_scan.h"
#include "query/title_text.h"
#include "query/web_file.h"

#include <optional>

namespace {

constexpr std::size_t kPageSize = 20;

void checkAnswer(std::string_view text) {
    std::string error;
    std::optional<query::OpenverseAnswer> answer = query::ReadOpenverseAnswer(text, kPageSize, error);
    fuzz::check(answer.has_value() == error.empty(), "a refused answer says why, an accepted one does not");
    if (!answer)
        return;
    fuzz::check(answer->results.size() <= kPageSize, "a page gives at most what was asked for");
    for (const query::OpenverseResult& result : answer->results) {
        std::string start = query::LowerAscii(result.url.substr(0, 8));
        fuzz::check(start.starts_with("http://") || start.starts_with("https://"), "a result is at a web address");
        fuzz::check(result.title.size() <= 4095 && query::ShownText(result.title) == result.title,
                    "a title is whole UTF-8 without hidden characters, cut to what the store keeps");
        fuzz::check(result.size >= 0, "a size is not negative");
        fuzz::check(query::IsPlayableAudioType(result.type) && query::LowerAscii(result.type) == result.type,
                    "a type is a playable audio type in lower case, fit to name a copy");
        // A public service's files never lie on the user's own networks.
        fuzz::check(!query::IsFetchableFileAddress(result.url, "https://api.openverse.org") ||
                        !http::IsLocalNetworkAddress(result.url),
                    "no file on a local network for a public service");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> text = query::ReadPage(file.devicePath());
    fuzz::check(text.has_value(), "the answer's work file reads");
    checkAnswer(*text);
    return 0;
}
