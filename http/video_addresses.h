#pragma once
// The video service's addresses that both workers ask: the query worker to
// check that a video resolves, the get worker to download it. One builder, so
// that a video the query worker checked is fetched from the same addresses.

#include <string>
#include <string_view>

namespace http {

// "<service>/watch?v=<id>", the id encoded as EncodeForAddress does.
std::string WatchPageAddress(std::string_view service, std::string_view videoId);

// "<service>/get_video?video_id=<id>&t=<token>", the token taken from the
// watch page; both encoded as EncodeForAddress does.
std::string VideoRequestAddress(std::string_view service, std::string_view videoId, std::string_view token);

}  // namespace http
