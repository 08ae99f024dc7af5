#include "get/media_download.h"

#include "media/media_name.h"
#include "get/work_files.h"

#include "http/fetch.h"
#include "http/redirect.h"
#include "http/web_page.h"
#include "keep/keeper.h"
#include "platform/device_fs.h"
#include "platform/format.h"
#include "store/store.h"

#include <algorithm>
#include <fstream>

namespace get {
namespace {

const char* KindFolderName(Kind kind) { return kind == kFullCopy ? media::kFullFolder : media::kPreviewFolder; }

// The fetch stops after one block when its length is 0 or less; with a positive
// length and no limit it takes the whole body, which is what a Full copy asks.
constexpr std::int32_t kWholeBodyLength = 1;
constexpr std::int32_t kNoLimit = -1;
// The part of a body the page test reads: the first block, as a probe sees it.
constexpr std::size_t kPageTestBlock = 4096;

}  // namespace

bool FitsPathLimit(const std::string& dataFolder, const std::string& fileName) {
    size_t longestKindFolder =
        1 + std::max(std::string_view(media::kPreviewFolder).size(), std::string_view(media::kFullFolder).size());
    return dataFolder.size() + longestKindFolder + 1 + fileName.size() <= kMaxPathLength;
}

Transfer DownloadMedia(const std::string& address, const std::string& targetPath, const std::string& headerPath,
                       const CopyRequest& copy) {
    bool whole = copy.kind == kFullCopy;
    std::int32_t contentLength = 0;
    std::uint32_t bytes = 0;
    http::FetchOptions options;
    options.maxRedirects = http::kMaxMediaRedirects;
    options.lengthFromAnswer = copy.sizeFromAnswer;
    http::FetchResult result =
        http::Fetch(address, targetPath, headerPath, &contentLength, &bytes, whole ? kWholeBodyLength : copy.length,
                    whole ? kNoLimit : copy.previewTime, options);
    return Transfer(result, bytes);
}

void DownloadWebFile(const std::string& dataFolder, const std::string& address, const std::string& fileType,
                     const CopyRequest& copy, std::string& targetPath, Transfer& transfer) {
    WorkFiles work(dataFolder);
    std::optional<std::string> name = media::WebFileName(address, fileType);
    if (!name || !FitsPathLimit(dataFolder, *name))
        return;
    targetPath = platform::format("%s\\%s", dataFolder.c_str(), name->c_str());
    transfer = DownloadMedia(address, targetPath, work.header(), copy);
}

bool IsWebPageAnswer(const std::string& targetPath, const Transfer& transfer) {
    if (http::IsHtmlContentType(transfer.contentType))
        return true;
    std::ifstream file(platform::hostPath(targetPath), std::ios::binary);
    std::string firstBlock(kPageTestBlock, '\0');
    file.read(firstBlock.data(), static_cast<std::streamsize>(firstBlock.size()));
    firstBlock.resize(static_cast<std::size_t>(file.gcount()));
    return http::IsWebPage(firstBlock);
}

bool FileAndMark(const std::string& dataFolder, int queryId, int id, Kind kind, const std::string& targetPath) {
    std::string kindFolder = platform::format("%s\\%s", dataFolder.c_str(), KindFolderName(kind));
    store::CreateFolderChain(kindFolder);
    std::string finalPath = kindFolder + targetPath.substr(targetPath.rfind('\\'));
    platform::deleteFile(finalPath);
    if (!platform::moveFile(targetPath, finalPath))
        return false;
    store::MarkMusicRetrieved(queryId, id, kind);
    // The user's own copy follows the mark; it never decides the retrieval.
    if (kind == kFullCopy)
        keep::KeepFullCopy(dataFolder, queryId, id);
    return true;
}

}  // namespace get
