/*
 * Builds the two device paths where a program file may lie; it does not look whether either
 * exists, so callers try them in order.
 */
#include "i18n/program_files.h"

#include "platform/device_fs.h"
#include "platform/format.h"

namespace i18n {

std::vector<std::string> ProgramFiles::candidates(const std::string& relative) const {
    std::string base = installFolder.empty() ? std::string("Tunescout") : installFolder;
    return {platform::format("%s\\%s", base.c_str(), relative.c_str()),
            platform::format("%s\\%s\\%s", platform::programFilesFolder().c_str(), productName.c_str(),
                             relative.c_str())};
}

}  // namespace i18n
