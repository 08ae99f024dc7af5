#include "query/archive_answers.h"

#include "query/text_scan.h"

#include "http/url.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>

namespace query {
namespace {

using Json = nlohmann::json;

// Real answers nest four levels deep; a deeper one is not an answer.
constexpr int kMaxDepth = 32;

struct TooDeep {};

std::optional<Json> Parse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth)
                throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        error = "nested too deep";
    } catch (const Json::exception&) {
        error = "not JSON";
    }
    return std::nullopt;
}

// The member key of an object, or nullptr (also when value is no object).
const Json* Member(const Json& value, const char* key) {
    if (!value.is_object())
        return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

const std::string* StringMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

std::string WithoutControlCharacters(std::string text) {
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return text;
}

// A text field that may be a string or a list of strings (joined by ", ");
// anything else counts as missing.
std::string TextMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    if (!member)
        return {};
    if (member->is_string())
        return WithoutControlCharacters(member->get<std::string>());
    std::string joined;
    if (member->is_array())
        for (const Json& part : *member)
            if (part.is_string()) {
                if (!joined.empty())
                    joined += ", ";
                joined += part.get_ref<const std::string&>();
            }
    return WithoutControlCharacters(std::move(joined));
}

// A size in bytes, given as a number or as a string of digits; 0 when missing
// or beyond what a record's length holds.
int SizeMember(const Json& value, const char* key) {
    const Json* member = Member(value, key);
    if (!member)
        return 0;
    if (member->is_number_integer()) {
        std::int64_t size = member->get<std::int64_t>();
        return size >= 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    }
    if (!member->is_string())
        return 0;
    const std::string& text = member->get_ref<const std::string&>();
    int size = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
    return failure == std::errc() && end == text.data() + text.size() && size >= 0 ? size : 0;
}

bool IsTrue(const Json* value) {
    return value && ((value->is_boolean() && value->get<bool>()) || (value->is_string() && *value == "true"));
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host name with an optional port, and nothing else: no user, no scheme, no
// path. It must also stand in an address as written: the address reader takes
// "063.0.0.1", "0x7f.1" or "127.1" for other numeric hosts and drops a port's
// leading zeros, so the stored address would name one machine and the fetch
// reach another.
bool IsServer(std::string_view server) {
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
    for (const std::string& part : SplitAtRuns(path, '/'))
        if (part == "." || part == "..")
            return false;
    return !path.empty() && path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

// "/" followed by a downward path of plain characters, as the archive's folders are.
bool IsDir(std::string_view dir) {
    auto plain = [](char c) { return IsHostCharacter(c) || c == '_' || c == '~' || c == '/'; };
    return dir.size() > 1 && dir.front() == '/' && std::all_of(dir.begin(), dir.end(), plain) &&
           IsDownwardPath(dir.substr(1));
}

bool IsFileName(std::string_view name) {
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return std::none_of(name.begin(), name.end(), control) && IsDownwardPath(name);
}

bool IsAudioName(std::string_view name) {
    std::string lower = LowerAscii(name);
    for (std::string_view extension : {".mp3", ".ogg", ".flac", ".wma"})
        if (lower.ends_with(extension))
            return true;
    return false;
}

// An audio file of the item worth considering; nullopt for anything else.
std::optional<ArchiveFile> ReadFile(const Json& file) {
    const std::string* name = StringMember(file, "name");
    if (!name || !IsFileName(*name) || !IsAudioName(*name) || IsTrue(Member(file, "private")))
        return std::nullopt;
    const std::string* source = StringMember(file, "source");
    return ArchiveFile{*name, source && *source == "original", TextMember(file, "title"), TextMember(file, "creator"),
                       SizeMember(file, "size")};
}

}  // namespace

bool IsArchiveIdentifier(std::string_view identifier) {
    auto plain = [](char c) { return IsHostCharacter(c) || c == '_'; };
    return !identifier.empty() && identifier != "." && identifier != ".." &&
           std::all_of(identifier.begin(), identifier.end(), plain);
}

std::optional<std::vector<ArchiveDoc>> ReadSearchAnswer(std::string_view text, std::string& error) {
    std::optional<Json> answer = Parse(text, error);
    if (!answer)
        return std::nullopt;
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
    for (const Json& doc : *docs) {
        const std::string* identifier = StringMember(doc, "identifier");
        if (identifier && IsArchiveIdentifier(*identifier))
            found.push_back({*identifier, TextMember(doc, "title"), TextMember(doc, "creator")});
    }
    return found;
}

std::optional<ArchiveItem> ReadItemAnswer(std::string_view text, std::string& error) {
    std::optional<Json> answer = Parse(text, error);
    if (!answer)
        return std::nullopt;
    if (!answer->is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    ArchiveItem item;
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
    for (const Json& file : *files)
        if (std::optional<ArchiveFile> audio = ReadFile(file))
            item.files.push_back(std::move(*audio));
    return item;
}

std::vector<ArchiveFile> PreferredFiles(const ArchiveItem& item) {
    std::vector<ArchiveFile> originals;
    for (const ArchiveFile& file : item.files)
        if (file.original)
            originals.push_back(file);
    return originals.empty() ? item.files : originals;
}

std::string ArchiveFileAddress(std::string_view scheme, const ArchiveItem& item, const ArchiveFile& file) {
    return std::string(scheme) + "://" + item.server + item.dir + "/" + http::PercentEncode(file.name, "/");
}

}  // namespace query
