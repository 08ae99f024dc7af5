// The web index search's result page, read as the search reads it: the page
// from its work file, then result blocks on one cursor until a block gives no
// link or title, or the 51st.

#include "support/fuzz_support.h"

#include "query/page_scan.h"
#include "query/text_scan.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> page = query::ReadPage(file.devicePath());
    fuzz::check(page.has_value(), "the page's work file reads");
    size_t cursor = 0;
    for (int n = 0; n < 51; ++n) {
        size_t before = cursor;
        std::optional<query::ResultLink> result = query::NextResultLink(*page, cursor);
        if (!result)
            break;
        fuzz::check(cursor > before && cursor <= page->size(), "the cursor moves on and stays on the page");
        fuzz::check(!result->address.empty() && page->find(result->address) != std::string::npos,
                    "a result link is text of the page");
        fuzz::check(result->address.find("\" ") == std::string::npos, "a result link ends at its end marker");
        for (char c : result->title)
            fuzz::check(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7F,
                        "a result title is printable");
        fuzz::check(result->titleFound || result->title.empty(), "a title is only given when found");
        if (!result->titleFound)
            break;
    }
    return 0;
}
