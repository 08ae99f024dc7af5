#pragma once
// The names the get worker files copies under, for the tests to place files as
// it does. Kept apart from Qt: its headers clash with the namespace "get".

#include <string>

namespace uitest {

std::string videoCopyName(const std::string& videoId);
// The digest of the address, ".", its extension (or the row's file type);
// empty when it names no file.
std::string webCopyName(const std::string& address, const std::string& fileType);
std::string md4Hex(const std::string& text);

}  // namespace uitest
