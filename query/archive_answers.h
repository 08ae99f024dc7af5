#pragma once
// What the archive service answers, read with care: every answer comes from a
// stranger, so a fault fails the one search, item or file that carries it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace query {

// One document of a search answer.
struct ArchiveDoc {
    std::string identifier;
    std::string title;
    std::string creator;
};

// The documents of a search answer; nullopt when the answer fails the search
// (not JSON, nested too deep, an "error" key, no "response" object with a
// "docs" array). Documents without a usable identifier are left out.
std::optional<std::vector<ArchiveDoc>> ReadSearchAnswer(std::string_view text, std::string& error);

// One audio file of an item, as the item's answer describes it.
struct ArchiveFile {
    std::string name;
    bool original = false;
    std::string title;
    std::string creator;
    int size = 0;  // bytes; 0 when missing or not a number that fits
};

struct ArchiveItem {
    std::string server;  // host, or host:port
    std::string dir;     // "/..." without "." or ".." parts
    std::vector<ArchiveFile> files;  // audio, not private, in the answer's order
};

// The item of a metadata answer. "{}" (no such item) gives an item without
// files. nullopt, with error, when the answer fails the item: not JSON, nested
// too deep, or a server, dir or file list that is missing, of the wrong type or
// would change the address. A single unusable file is left out.
std::optional<ArchiveItem> ReadItemAnswer(std::string_view text, std::string& error);

// The files worth fetching: the originals, or the derivatives when the item
// has no original audio.
std::vector<ArchiveFile> PreferredFiles(const ArchiveItem& item);

// An identifier that can stand in an address as it is: letters, digits, ".",
// "_" and "-", and not "." or "..".
bool IsArchiveIdentifier(std::string_view identifier);

// The direct address of a file: scheme://server dir/name, the name
// percent-encoded except "/".
std::string ArchiveFileAddress(std::string_view scheme, const ArchiveItem& item, const ArchiveFile& file);

}  // namespace query
