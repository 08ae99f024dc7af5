#include "get/media_download.h"

#include "get/media_name.h"
#include "get/work_files.h"

#include "http/fetch.h"
#include "platform/device_fs.h"
#include "platform/system.h"
#include "store/store.h"

namespace get {
namespace {

const char* kindFolderName(Kind kind) { return kind == kFullCopy ? "Full" : "Preview"; }

}  // namespace

bool FitsPathLimit(const std::string& dataFolder, const std::string& fileName) {
    size_t longestKindFolder = std::string_view("\\Preview").size();
    return dataFolder.size() + longestKindFolder + 1 + fileName.size() <= kMaxPathLength;
}

Transfer DownloadMedia(const std::string& address, const std::string& targetPath, const std::string& headerPath,
                       int length, int previewTime) {
    std::int32_t contentLength = 0;
    std::uint32_t bytes = 0;
    http::FetchResult result = http::Fetch(address, targetPath, headerPath, &contentLength, &bytes, length, previewTime);
    return Transfer(result, bytes);
}

void DownloadWebFile(const std::string& dataFolder, const std::string& address, int length, int previewTime,
                     std::string& targetPath, Transfer& transfer) {
    WorkFiles work(dataFolder);
    std::optional<std::string> name = WebFileName(address);
    if (!name || !FitsPathLimit(dataFolder, *name))
        return;
    targetPath = platform::format("%s\\%s", dataFolder.c_str(), name->c_str());
    transfer = DownloadMedia(address, targetPath, work.header(), length, previewTime);
}

bool FileAndMark(const std::string& dataFolder, int queryId, int id, Kind kind, const std::string& targetPath) {
    std::string kindFolder = platform::format("%s\\%s", dataFolder.c_str(), kindFolderName(kind));
    store::CreateFolderChain(kindFolder);
    std::string finalPath = kindFolder + targetPath.substr(targetPath.rfind('\\'));
    platform::deleteFile(finalPath);
    if (!platform::moveFile(targetPath, finalPath))
        return false;
    store::MarkMusicRetrieved(queryId, id, kind);
    return true;
}

}  // namespace get
