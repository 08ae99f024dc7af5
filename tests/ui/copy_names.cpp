#include "copy_names.h"

#include "get/media_name.h"

namespace uitest {

std::string videoCopyName(const std::string& videoId) { return get::VideoFileName(videoId); }

std::string webCopyName(const std::string& address, const std::string& fileType) {
    return get::WebFileName(address, fileType).value_or(std::string());
}

std::string md4Hex(const std::string& text) { return get::Md4Hex(text); }

}  // namespace uitest
