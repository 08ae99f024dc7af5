/*
 * Decides whether an address named by a service may become a row, and stores it if so. The check
 * comes before the insert, so a refused address leaves neither a row nor a change in request.hits.
 */
#include "query/web_file.h"


#include "http/network_kind.h"
#include "http/url.h"
#include "platform/trace.h"
#include "store/store.h"

namespace query {

bool IsFetchableFileAddress(const std::string& address, const std::string& base) {
    // Stored whole, an address the get worker does not fetch would stay wanted for ever.
    if (address.size() > store::kMusicIdFetchLimit)
        return false;
    // An address whose checked form differs from the given text is refused, since the row would
    // keep the given text.
    http::CheckedUrl checked = http::CheckUrl(address);
    if (checked.error != 0 || checked.url != address)
        return false;
    // A local base may name local and public addresses, a public base only public ones.
    return !http::IsLocalNetworkAddress(address) || http::IsLocalNetworkAddress(base);
}

void InsertWebFile(SearchRequest& request, const std::string& address, const std::string& title, int size,
                   const std::string& base, const std::string& description) {
    if (!IsFetchableFileAddress(address, base)) {
        platform::trace("File %s skipped: address not usable\n", address.c_str());
        return;
    }
    platform::trace("\n\n%s\n\n", address.c_str());
    int id = -1;
    int existed = 0;
    if (store::InsertMusic(request.queryId, store::kWebFile, request.resolution, address, title, size, description,
                           request.previewTime, id, existed) &&
        !existed)
        ++request.hits;
}

}  // namespace query
