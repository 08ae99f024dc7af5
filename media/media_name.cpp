#include "media/media_name.h"

#include <nettle/md4.h>

#include <algorithm>
#include <array>

namespace media {
namespace {

constexpr size_t kVideoIdCut = 64;

bool IsForbiddenInFileName(char c) {
    return std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

bool CanEndFileName(std::string_view extension) {
    return std::none_of(extension.begin(), extension.end(), IsForbiddenInFileName);
}

// The types a source may name for a file whose address has no extension: a
// fixed list, so no text from a stranger ever becomes part of a path.
bool IsNamingAudioType(std::string_view fileType) {
    static constexpr std::array<std::string_view, 12> kTypes{"mp3", "ogg", "oga", "opus", "flac", "wav",
                                                             "m4a", "aac", "wma", "mid", "midi", "ra"};
    return std::find(kTypes.begin(), kTypes.end(), fileType) != kTypes.end();
}

}  // namespace

std::string Md4Hex(std::string_view text) {
    md4_ctx ctx;
    md4_init(&ctx);
    md4_update(&ctx, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[MD4_DIGEST_SIZE];
    md4_digest(&ctx, sizeof digest, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0f];
    }
    return hex;
}

std::string AddressExtension(std::string_view address) {
    size_t dot = address.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return std::string(address.substr(dot + 1));
}

std::string VideoFileName(std::string_view videoId) {
    std::string name(videoId.substr(0, kVideoIdCut));
    name += ".flv";
    for (char& c : name)
        if (IsForbiddenInFileName(c))
            c = ' ';
    return name;
}

std::optional<std::string> WebFileName(std::string_view address, std::string_view fileType) {
    std::string extension = AddressExtension(address);
    // Only an address without a usable extension takes the type, so every name
    // an address gave before stays as it was.
    bool usable = !extension.empty() && CanEndFileName(extension);
    if (!usable && IsNamingAudioType(fileType))
        extension = fileType;
    if (!CanEndFileName(extension))
        return std::nullopt;
    return Md4Hex(address) + "." + extension;
}

std::string DownloadFileName(std::string_view copyName, bool full) {
    return std::string(copyName) + (full ? ".full.part" : ".preview.part");
}

}  // namespace media
