#include "query/work_files.h"

#include <atomic>

namespace query {
namespace {

// Both names of a pair carry the same number.
std::atomic<int> nextWorkFileNumber{0};

}  // namespace

WorkFiles::WorkFiles(const std::string& dataFolder)
    : platform::WorkFiles(dataFolder, "%s\\out_%d.txt", "%s\\header_%d.txt", nextWorkFileNumber++) {}

http::FetchResult FetchPage(const std::string& address, const WorkFiles& files, const http::FetchOptions& options) {
    return http::Fetch(address, files.body(), files.header(), nullptr, nullptr, 0, -1, options);
}

}  // namespace query
