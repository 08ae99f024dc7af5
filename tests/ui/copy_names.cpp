/*
 * Hands each call straight to the media naming functions; a web copy without a name comes back as
 * an empty string.
 */
#include "copy_names.h"

#include "media/media_name.h"

namespace uitest {

std::string videoCopyName(const std::string& videoId) { return media::VideoFileName(videoId); }

std::string webCopyName(const std::string& address, const std::string& fileType) {
    return media::WebFileName(address, fileType).value_or(std::string());
}

std::string md4Hex(const std::string& text) { return media::Md4Hex(text); }

}  // namespace uitest
