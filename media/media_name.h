#pragma once
// How a retrieved copy is named. The get worker stores files under these names
// and playback finds them by the same rule, so both call these functions.

#include <optional>
#include <string>
#include <string_view>

namespace media {

// The data folder's folders of the two kinds of copy: the get worker files
// into them and playback looks there.
constexpr const char* kPreviewFolder = "Preview";
constexpr const char* kFullFolder = "Full";

// The RFC 1320 MD4 digest of the bytes of text, as 32 lower-case hex digits.
std::string Md4Hex(std::string_view text);

// The text after the last "." of address, where that dot stands at the second
// character or later; empty when there is none.
std::string AddressExtension(std::string_view address);

// A video's file name: the first 64 characters of its id and ".flv", with every
// character that a file name may not hold replaced by a blank.
std::string VideoFileName(std::string_view videoId);

// A web file's name: the digest of its address, ".", and the address's extension.
// When the address has no usable extension of its own (none, or one a file
// name cannot hold) and fileType (the row's Description) is exactly one of the
// lower-case audio types mp3, ogg, oga, opus, flac, wav, m4a, aac, wma, mid,
// midi or ra, that type is the extension. nullopt when the extension still holds a
// character that a file name may not hold (a path separator among them): such
// a file cannot be stored in its folder.
std::optional<std::string> WebFileName(std::string_view address, std::string_view fileType);

// Where the get worker writes a copy while it downloads it, in the data
// folder: the copy's name and its kind ("<name>.preview.part",
// "<name>.full.part"), so that a preview and a full copy of one item never
// share a file and the desktop can tell which one is on its way.
std::string DownloadFileName(std::string_view copyName, bool full);

}  // namespace media
