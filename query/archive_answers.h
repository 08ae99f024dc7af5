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

// The documents of a search answer, at most maxDocs of them (a page gives no
// more than the rows it was asked for); nullopt when the answer fails the
// search (not JSON, nested too deep, an "error" key, no "response" object
// with a "docs" array). Documents without a usable identifier are left out.
std::optional<std::vector<ArchiveDoc>> ReadSearchAnswer(std::string_view text, std::size_t maxDocs,
                                                        std::string& error);

// One audio file of an item, as the item's answer describes it.
struct ArchiveFile {
    std::string name;
    std::string format;    // "VBR MP3", "Flac", ...; empty when missing
    std::string original;  // a derivative's original; empty for an original
    std::string title;
    std::string creator;
    std::string track;
    int size = 0;  // bytes; 0 when missing or not a number that fits
};

struct ArchiveItem {
    std::string server;  // host, or host:port
    std::string dir;     // "/..." without "." or ".." parts
    // Dark, access-restricted or stream-only: nothing of it downloads.
    bool restricted = false;
    std::string creator;             // the item's own, from its metadata
    std::vector<ArchiveFile> files;  // not private, with a usable name, in the answer's order
};

// The item of a metadata answer. "{}" (no such item) gives an item without
// files. nullopt, with error, when the answer fails the item: not JSON, nested
// too deep, or a server, dir or file list that is missing, of the wrong type or
// would change the address. A single unusable file is left out.
std::optional<ArchiveItem> ReadItemAnswer(std::string_view text, std::string& error);

// One file per recording: each original with its derivatives (and an original
// uploaded in two formats under one name) is one group, and of each group the
// file in the most preferred format that plays is kept: VBR MP3, 128Kbps MP3,
// other MP3, Ogg Vorbis, FLAC, Windows Media. Groups come in the order of
// their first file; a group with no such file (a WAV original alone) gives none.
std::vector<ArchiveFile> PreferredFiles(const ArchiveItem& item);

// The title of a kept file: the file's title, else its track number and the
// words of its original's name; "creator - title" with the file's creator,
// else the item's, else the search document's. Fit to show and to store.
std::string ArchiveFileTitle(const ArchiveFile& file, std::string_view itemCreator);

// An identifier that can stand in an address as it is: letters, digits, ".",
// "_" and "-", and not "." or "..".
bool IsArchiveIdentifier(std::string_view identifier);

// Whether an item's server lies where the service keeps its files: the host of
// the base address or a host under it ("ia800300.us.archive.org" under
// "https://archive.org"), with no port or the base address's own.
bool IsOnServiceDomain(std::string_view server, const std::string& baseAddress);

// The direct address of a file: scheme://server dir/name, the name
// percent-encoded except "/".
std::string ArchiveFileAddress(std::string_view scheme, const ArchiveItem& item, const ArchiveFile& file);

}  // namespace query
