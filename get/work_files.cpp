#include "get/work_files.h"

#include <atomic>

namespace get {
namespace {

// Both names of a pair carry the same number.
std::atomic<int> nextWorkFileNumber{0};

}  // namespace

WorkFiles::WorkFiles(const std::string& dataFolder)
    : platform::WorkFiles(dataFolder, "%s\\gout_%d.txt", "%s\\gheader_%d.txt", nextWorkFileNumber++) {}

}  // namespace get
