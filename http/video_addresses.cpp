/*
 * Joins the service prefix, taken as it is, with a fixed path and encoded values, so that an "&"
 * inside one starts no new parameter.
 */
#include "http/video_addresses.h"

#include "http/url.h"

namespace http {

std::string WatchPageAddress(std::string_view service, std::string_view videoId) {
    return std::string(service) + "/watch?v=" + EncodeForAddress(videoId);
}

std::string VideoRequestAddress(std::string_view service, std::string_view videoId, std::string_view token) {
    return std::string(service) + "/get_video?video_id=" + EncodeForAddress(videoId) + "&t=" + EncodeForAddress(token);
}

}  // namespace http
