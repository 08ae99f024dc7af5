#pragma once
// Where the program's own files (catalogues, help pages) may lie: below the
// folder that holds the running copy, then below the program-files folder.

#include <string>
#include <vector>

namespace i18n {

struct ProgramFiles {
    std::string installFolder;  // device path of the running copy's folder, or empty
    std::string productName = "Tunescout";

    // Device paths of a file of the program, in the order it is looked for:
    // below the install folder (or the fixed name "Tunescout" when it is
    // empty), then below the program-files folder's "<product>" folder.
    // relative is the device path below either.
    std::vector<std::string> candidates(const std::string& relative) const;
};

}  // namespace i18n
