#include "query/work_files.h"

#include "platform/device_fs.h"
#include "platform/system.h"

#include <atomic>

namespace query {
namespace {

// Both names of a pair carry the same number.
std::atomic<int> nextWorkFileNumber{0};

}  // namespace

WorkFiles::WorkFiles(const std::string& dataFolder) {
    int n = nextWorkFileNumber++;
    body_ = platform::format("%s\\out_%d.txt", dataFolder.c_str(), n);
    header_ = platform::format("%s\\header_%d.txt", dataFolder.c_str(), n);
}

WorkFiles::~WorkFiles() { remove(); }

void WorkFiles::remove() const {
    platform::deleteFile(body_);
    platform::deleteFile(header_);
}

http::FetchResult FetchPage(const std::string& address, const WorkFiles& files) {
    return http::Fetch(address, files.body(), files.header(), nullptr, nullptr, 0, -1);
}

}  // namespace query
