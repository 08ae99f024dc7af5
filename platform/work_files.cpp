/*
 * Builds two file names from one number and deletes both files on request and again on
 * destruction, so remove() must tolerate files already gone.
 */
#include "platform/work_files.h"

#include "platform/device_fs.h"
#include "platform/format.h"

namespace platform {

WorkFiles::WorkFiles(const std::string& dataFolder, const char* bodyFormat, const char* headerFormat, int number)
    : body_(format(bodyFormat, dataFolder.c_str(), number)), header_(format(headerFormat, dataFolder.c_str(), number)) {}

WorkFiles::~WorkFiles() { remove(); }

void WorkFiles::remove() const {
    deleteFile(body_);
    deleteFile(header_);
}

}  // namespace platform
