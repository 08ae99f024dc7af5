// The archive's answers, read as the archive search reads them: the answer
// from its work file, as a search answer and as an item description. What
// passes names only addresses on the item's own server and folder, one file
// per recording, under titles fit to show.

#include "support/fuzz_support.h"

#include "http/url.h"
#include "query/addresses.h"
#include "query/archive_answers.h"
#include "query/text_scan.h"
#include "query/title_text.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

// Passed to the reader as its limit and checked again on the result, so both sides must use this
// one value.
constexpr std::size_t kRows = 20;
// Lower-case endings, dot included: they are compared with a lowered file name, so "Song.MP3"
// counts as ".mp3" while "songmp3" does not.
constexpr std::string_view kPlayable[] = {".mp3", ".ogg", ".flac", ".wma"};

void checkSearchAnswer(std::string_view text) {
    std::string error;
    std::optional<std::vector<query::ArchiveDoc>> docs = query::ReadSearchAnswer(text, kRows, error);
    // Fails both ways: on a refusal that leaves the error empty, and on an accepted answer that
    // leaves text in it.
    fuzz::check(docs.has_value() == error.empty(), "a refused answer says why, an accepted one does not");
    if (!docs)
        return;
    fuzz::check(docs->size() <= kRows, "a page gives at most the rows asked for");
    for (const query::ArchiveDoc& doc : *docs) {
        fuzz::check(query::IsArchiveIdentifier(doc.identifier), "a document's identifier is usable");
        fuzz::check(!fuzz::hasControlCharacter(doc.title) && !fuzz::hasControlCharacter(doc.creator),
                    "titles and creators hold no control character");
        std::string address = query::ArchiveMetadataAddress(fuzz::kService, doc.identifier);
        http::CheckedUrl checked = http::CheckUrl(address);
        // An address the fetch refuses passes, since only an accepted one has a checked form to
        // compare. That form must equal the address built, so an identifier that the URL check
        // would rewrite fails here.
        fuzz::check(checked.error != 0 || checked.url == address,
                    "an identifier names its item description as it is");
    }
}

void checkItemAnswer(std::string_view text) {
    std::string error;
    std::optional<query::ArchiveItem> item = query::ReadItemAnswer(text, error);
    fuzz::check(item.has_value() == error.empty(), "a refused answer says why, an accepted one does not");
    if (!item)
        return;
    for (const query::ArchiveFile& file : item->files) {
        fuzz::check(!fuzz::hasControlCharacter(file.name) && !fuzz::hasControlCharacter(file.title) &&
                        !fuzz::hasControlCharacter(file.creator),
                    "names, titles and creators hold no control character");
        fuzz::check(file.size >= 0, "a size is not negative");
        std::string address = query::ArchiveFileAddress("http", *item, file);
        http::CheckedUrl checked = http::CheckUrl(address);
        // The closing slash makes the folder match whole: with the folder "/1/items/abc", an
        // address under "/1/items/abcd/" fails.
        fuzz::check(checked.error != 0 || checked.url.starts_with("http://" + item->server + item->dir + "/"),
                    "a file's address stays on the item's server and in its folder");
    }
    std::vector<query::ArchiveFile> kept = query::PreferredFiles(*item);
    fuzz::check(kept.size() <= item->files.size(), "the kept files are files of the item");
    std::set<std::string> names;
    for (const query::ArchiveFile& file : kept) {
        // The insert reports false for a name already in the set. Names are compared byte for
        // byte, so "a.mp3" and "A.mp3" count as two files.
        fuzz::check(names.insert(file.name).second, "no file is kept twice");
        std::string lower = query::LowerAscii(file.name);
        fuzz::check(std::any_of(std::begin(kPlayable), std::end(kPlayable), [&](auto e) { return lower.ends_with(e); }),
                    "a kept file plays");
        std::string title = query::ArchiveFileTitle(file, item->creator);
        // The limit counts bytes, not characters. A title that ShownText would still alter fails
        // the comparison.
        fuzz::check(title.size() <= 4095 && query::ShownText(title) == title,
                    "a title is whole UTF-8 without hidden characters, cut to what the store keeps");
    }
    // A server off the domain passes at once. For the others the port is cut before the ending is
    // compared: "ia1.archive.org:80" is tested as "ia1.archive.org", and without a colon the whole
    // name is kept.
    fuzz::check(!query::IsOnServiceDomain(item->server, "https://archive.org") ||
                    query::LowerAscii(item->server.substr(0, item->server.find(':'))).ends_with("archive.org"),
                "a server on the archive's domain ends in its name");
}

}  // namespace

// The same bytes go through both readers, and a refusal by either is an ordinary outcome, not a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> text = query::ReadPage(file.devicePath());
    fuzz::check(text.has_value(), "the answer's work file reads");
    checkSearchAnswer(*text);
    checkItemAnswer(*text);
    return 0;
}
