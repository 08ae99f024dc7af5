/*
 * Reads the archive's JSON answers into checked values and derives file choices, titles and
 * addresses from them. ReadSearchAnswer yields identifiers and ReadItemAnswer an item with its
 * server, folder and files; PreferredFiles then keeps one file per recording, which
 * ArchiveFileTitle and ArchiveFileAddress describe. Names are checked while reading because
 * ArchiveFileAddress joins them without another check. An answer that cannot be used gives nullopt
 * and an error text, whereas a single unusable document or file is just skipped.
 */
#include "query/archive_answers.h"

#include "query/json_reading.h"
#include "query/links.h"
#include "query/text_scan.h"
#include "query/title_text.h"

#include "http/url.h"

#include <algorithm>
#include <map>

namespace query {
namespace {

// Plain ASCII ranges, so the result does not depend on the locale.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host name with an optional port, and nothing else: no user, no scheme, no
// path. It must also stand in an address as written: the address reader takes
// "063.0.0.1", "0x7f.1" or "127.1" for other numeric hosts and drops a port's
// leading zeros, so the stored address would name one machine and the fetch
// reach another.
bool IsServer(std::string_view server) {
    // Only the first colon splits. A second one ends up in the port and fails the digit test, and
    // a bracketed IPv6 address fails on its "[".
    size_t colon = server.find(':');
    std::string_view host = server.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos ||
        !std::all_of(host.begin(), host.end(), IsHostCharacter))
        return false;
    if (colon != std::string_view::npos) {
        std::string_view port = server.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    }
    std::string root = "http://" + std::string(server) + "/";
    http::CheckedUrl checked = http::CheckUrl(root);
    return checked.error == 0 && checked.url == root;
}

// Path parts that name something below where they stand: none empty, "." or "..".
bool IsDownwardPath(std::string_view path) {
    // SplitAtRuns treats a run of slashes as one separator and so hides empty parts; the last line
    // looks for those itself. "a/../b" is refused, while "a..b" is an ordinary name.
    for (const std::string& part : SplitAtRuns(path, '/'))
        if (part == "." || part == "..")
            return false;
    return !path.empty() && path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

// "/" followed by a downward path of plain characters, as the archive's folders are.
bool IsDir(std::string_view dir) {
    // The folder goes into the address unencoded, so characters such as "%", "?", "#" and blanks
    // must not occur. "/12/items/x" passes; "/" alone and "/12/items/x/" do not.
    auto plain = [](char c) { return IsHostCharacter(c) || c == '_' || c == '~' || c == '/'; };
    return dir.size() > 1 && dir.front() == '/' && std::all_of(dir.begin(), dir.end(), plain) &&
           IsDownwardPath(dir.substr(1));
}

// Wider than the folder check, because file names are percent-encoded later: blanks and non-ASCII
// bytes are allowed. Without the cast, bytes from 0x80 up would be negative where char is signed
// and would count as control characters.
bool IsFileName(std::string_view name) {
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return std::none_of(name.begin(), name.end(), control) && IsDownwardPath(name);
}

// An audio file of the item worth considering; nullopt for anything else.
std::optional<ArchiveFile> ReadFile(const Json& file) {
    const std::string* name = StringMember(file, "name");
    if (!name || !IsFileName(*name) || IsTrue(Member(file, "private")))
        return std::nullopt;
    // The values follow the field order of ArchiveFile; the empty third one is original, filled in
    // below when it applies.
    ArchiveFile read{*name, TextMember(file, "format"), {}, TextMember(file, "title"), TextMember(file, "creator"),
                     TextMember(file, "track"), SizeMember(file, "size")};
    const std::string* source = StringMember(file, "source");
    const std::string* original = StringMember(file, "original");
    // A file marked as an original ignores any original it names and is grouped by its own name.
    // An original that is not a proper file name is dropped, but the file itself is kept.
    if (!(source && *source == "original") && original && IsFileName(*original))
        read.original = *original;
    return read;
}

// Whether the item's answer says nothing of it may be downloaded: dark,
// access-restricted (at the top or in its metadata) or in the stream-only collection.
bool IsRestricted(const Json& answer) {
    const Json* metadata = Member(answer, "metadata");
    if (IsTrue(Member(answer, "is_dark")) || IsTrue(Member(answer, "access-restricted-item")) ||
        (metadata && IsTrue(Member(*metadata, "access-restricted-item"))))
        return true;
    // The collection may be a single string or a list of strings, and both forms are checked.
    // Without any collection the item is not restricted on this account.
    const Json* collection = metadata ? Member(*metadata, "collection") : nullptr;
    if (!collection)
        return false;
    if (collection->is_string())
        return *collection == "stream_only";
    return collection->is_array() && std::any_of(collection->begin(), collection->end(),
                                                 [](const Json& c) { return c.is_string() && c == "stream_only"; });
}

// How much a format is wanted; 0: never stored (WAV, AIFF, Shorten, not audio).
int FormatRank(const ArchiveFile& file) {
    // Format and extension have to agree, otherwise the rank is 0. The two exact MP3 formats are
    // tested before the general "mp3" search, which would match them as well and give them only 4:
    // "VBR MP3" ranks 6, "64Kbps MP3" ranks 4.
    std::string format = LowerAscii(file.format);
    std::string name = LowerAscii(file.name);
    if (format.empty()) {
        // Without a format the name's extension tells.
        for (auto [extension, rank] : {std::pair{".mp3", 4}, {".ogg", 3}, {".flac", 2}, {".wma", 1}})
            if (name.ends_with(extension))
                return rank;
        return 0;
    }
    if (format == "vbr mp3" && name.ends_with(".mp3"))
        return 6;
    if (format == "128kbps mp3" && name.ends_with(".mp3"))
        return 5;
    if (format.find("mp3") != std::string::npos && name.ends_with(".mp3"))
        return 4;
    if (format == "ogg vorbis" && name.ends_with(".ogg"))
        return 3;
    if (format.find("flac") != std::string::npos && name.ends_with(".flac"))
        return 2;
    if (format.find("windows media") != std::string::npos && name.ends_with(".wma"))
        return 1;
    return 0;
}

// The name without its last extension: one recording uploaded as "a.flac"
// and "a.mp3", or derived from "a.wav", shares it.
std::string Stem(std::string_view name) {
    // A dot before the last slash belongs to a folder, so "disc.1/song" stays whole while
    // "disc.1/song.mp3" becomes "disc.1/song".
    size_t dot = name.rfind('.');
    size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(name);
    return std::string(name.substr(0, dot));
}

// The number of a track ("4" of "04", "4/12" or "4"); empty when it starts with no digit.
std::string TrackNumber(std::string_view track) {
    size_t digits = 0;
    while (digits < track.size() && track[digits] >= '0' && track[digits] <= '9')
        ++digits;
    std::string_view number = track.substr(0, digits);
    // The last digit always stays, so "00" gives "0". The number is kept as text and cannot
    // overflow.
    while (number.size() > 1 && number.front() == '0')
        number.remove_prefix(1);
    return std::string(number);
}

// Derived files take the name of their original, so "a_vbr.mp3" made from "a.flac" falls into
// group "a" together with it.
std::string GroupOf(const ArchiveFile& file) { return Stem(file.original.empty() ? file.name : file.original); }

// host and port of an authority ("host", "host:port", "[v6]:port"); port empty when none is written.
std::pair<std::string, std::string> SplitAuthority(std::string_view authority) {
    // A "]" after the last colon means that colon is part of a bracketed address: "[::1]" has no
    // port, "[::1]:8080" has port 8080. The host is lowered so that comparisons ignore case.
    size_t colon = authority.rfind(':');
    if (colon == std::string_view::npos || authority.find(']', colon) != std::string_view::npos)
        return {LowerAscii(authority), {}};
    return {LowerAscii(authority.substr(0, colon)), std::string(authority.substr(colon + 1))};
}

}  // namespace

bool IsArchiveIdentifier(std::string_view identifier) {
    // The identifier becomes one part of an address path, so slashes are not allowed, and neither
    // are "." and "..", which would stand for a folder step.
    auto plain = [](char c) { return IsHostCharacter(c) || c == '_'; };
    return !identifier.empty() && identifier != "." && identifier != ".." &&
           std::all_of(identifier.begin(), identifier.end(), plain);
}

std::optional<std::vector<ArchiveDoc>> ReadSearchAnswer(std::string_view text, std::size_t maxDocs,
                                                        std::string& error) {
    std::optional<Json> answer = ParseAnswer(text, error);
    if (!answer)
        return std::nullopt;
    // The presence of the member is enough, whatever its value.
    if (Member(*answer, "error")) {
        error = "the service reports an error";
        return std::nullopt;
    }
    const Json* response = Member(*answer, "response");
    const Json* docs = response ? Member(*response, "docs") : nullptr;
    if (!docs || !docs->is_array()) {
        error = "no list of documents";
        return std::nullopt;
    }
    std::vector<ArchiveDoc> found;
    // maxDocs limits the documents looked at, not those returned: entries with an unusable
    // identifier count too, so the result can be shorter.
    for (std::size_t n = 0; n < docs->size() && n < maxDocs; ++n) {
        const Json& doc = (*docs)[n];
        const std::string* identifier = StringMember(doc, "identifier");
        if (identifier && IsArchiveIdentifier(*identifier))
            found.push_back({*identifier, TextMember(doc, "title"), TextMember(doc, "creator")});
    }
    return found;
}

std::optional<ArchiveItem> ReadItemAnswer(std::string_view text, std::string& error) {
    std::optional<Json> answer = ParseAnswer(text, error);
    if (!answer)
        return std::nullopt;
    if (!answer->is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    ArchiveItem item;
    // An empty object is a valid answer and gives an item without server or files. It has to be
    // handled before the checks below, which would report it as an error.
    if (answer->empty())
        return item;
    const std::string* server = StringMember(*answer, "server");
    const std::string* dir = StringMember(*answer, "dir");
    const Json* files = Member(*answer, "files");
    if (!server || !IsServer(*server)) {
        error = "no usable server";
        return std::nullopt;
    }
    if (!dir || !IsDir(*dir)) {
        error = "no usable dir";
        return std::nullopt;
    }
    if (!files || !files->is_array()) {
        error = "no list of files";
        return std::nullopt;
    }
    item.server = *server;
    item.dir = *dir;
    // A restricted item is only marked, and its files are still read; whoever uses the item has to
    // look at the mark.
    item.restricted = IsRestricted(*answer);
    if (const Json* metadata = Member(*answer, "metadata"))
        item.creator = TextMember(*metadata, "creator");
    for (const Json& file : *files)
        if (std::optional<ArchiveFile> read = ReadFile(file))
            item.files.push_back(std::move(*read));
    return item;
}

std::vector<ArchiveFile> PreferredFiles(const ArchiveItem& item) {
    // The map sorts by name, so order separately remembers the groups as they first appear. The
    // map points into item.files, which stays unchanged throughout, and copies are made only at
    // the end.
    std::vector<std::string> order;
    std::map<std::string, const ArchiveFile*> best;
    for (const ArchiveFile& file : item.files) {
        std::string group = GroupOf(file);
        auto [it, added] = best.try_emplace(group, nullptr);
        if (added)
            order.push_back(group);
        int rank = FormatRank(file);
        // A later file must rank strictly higher to replace the current one, so the first of
        // equals stays. With "a.flac" (2), "a.mp3" as VBR MP3 (6) and "a.ogg" (3), the MP3 is
        // kept. Rank 0 never enters.
        if (rank > 0 && (!it->second || rank > FormatRank(*it->second)))
            it->second = &file;
    }
    std::vector<ArchiveFile> kept;
    // A group in which no file had a usable format still holds a null pointer and is left out.
    for (const std::string& group : order)
        if (const ArchiveFile* file = best[group])
            kept.push_back(*file);
    return kept;
}

std::string ArchiveFileTitle(const ArchiveFile& file, std::string_view itemCreator) {
    std::string title = file.title;
    // The track number is added only when the title has to be made from the file name. With track
    // "04/12" and the words "Sunrise" it becomes "4 Sunrise".
    if (title.empty()) {
        std::string words = LinkTitle(GroupOf(file));
        std::string track = TrackNumber(file.track);
        // "01 Sunrise" already names its track.
        bool named = !track.empty() && TrackNumber(words.substr(0, words.find(' '))) == track;
        title = track.empty() || named ? words : track + " " + words;
    }
    // A creator given for the file takes precedence over the item's, as on a compilation. With
    // neither, the title stands alone without " - ".
    const std::string creator = file.creator.empty() ? std::string(itemCreator) : file.creator;
    return StrangerTitle(creator.empty() ? title : creator + " - " + title);
}

bool IsOnServiceDomain(std::string_view server, const std::string& baseAddress) {
    size_t start = baseAddress.find("://");
    if (start == std::string::npos)
        return false;
    start += 3;
    // When nothing follows the authority, the search returns npos and the length is far too large;
    // substr then cuts it at the end of the text.
    auto [baseHost, basePort] = SplitAuthority(
        std::string_view(baseAddress).substr(start, baseAddress.find_first_of("/?#", start) - start));
    // A base without a written port gets its scheme's default, so a server given as "host:443"
    // still matches an https base.
    if (basePort.empty())
        basePort = baseAddress.starts_with("https:") ? "443" : "80";
    auto [host, port] = SplitAuthority(server);
    // The added "." makes the match end at a label: for base "example.org", "a.example.org"
    // matches and "notexample.org" does not. A server without a port matches whatever port the
    // base has.
    return !baseHost.empty() && (host == baseHost || host.ends_with("." + baseHost)) &&
           (port.empty() || port == basePort);
}

std::string ArchiveFileAddress(std::string_view scheme, const ArchiveItem& item, const ArchiveFile& file) {
    // Only the file name is encoded. The server and the folder passed IsServer and IsDir when the
    // item was read, and an item built any other way must meet the same rules.
    return std::string(scheme) + "://" + item.server + item.dir + "/" + http::PercentEncode(file.name, "/");
}

}  // namespace query
