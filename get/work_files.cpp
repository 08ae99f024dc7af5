#include "get/work_files.h"

#include "platform/device_fs.h"
#include "platform/system.h"

namespace get {
namespace {

// Only the download thread names work files.
int nextWorkFileNumber() {
    static int counter = 0;
    return counter++;
}

}  // namespace

WorkFiles::WorkFiles(const std::string& dataFolder) {
    int number = nextWorkFileNumber();
    body_ = platform::format("%s\\gout_%d.txt", dataFolder.c_str(), number);
    header_ = platform::format("%s\\gheader_%d.txt", dataFolder.c_str(), number);
}

WorkFiles::~WorkFiles() { remove(); }

void WorkFiles::remove() const {
    platform::deleteFile(body_);
    platform::deleteFile(header_);
}

}  // namespace get
