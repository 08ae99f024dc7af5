#include "i18n/help.h"

#include "shell/product.h"
#include "shell/shell_state.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <optional>
#include <string>
#include <vector>

namespace i18n {
namespace {

// The help page of the current language, else the English one; in the install
// folder first, then under the program-files folder.
std::vector<std::string> localHelpCandidates() {
    std::string base = shell::installFolderOrFixedName();
    std::string pf = platform::programFilesFolder();
    std::string product = shell::state().productName.toStdString();
    const std::string& code = shell::state().languageCode;
    return {
        platform::format("%s\\%s\\%s\\index.%s.htm", base.c_str(), "Help", code.c_str(), code.c_str()),
        platform::format("%s\\%s\\%s\\%s\\index.%s.htm", pf.c_str(), product.c_str(), "Help", code.c_str(),
                         code.c_str()),
        platform::format("%s\\%s\\eng\\index.eng.htm", base.c_str(), "Help"),
        platform::format("%s\\%s\\%s\\eng\\index.eng.htm", pf.c_str(), product.c_str(), "Help"),
    };
}

std::optional<std::string> findLocalHelp() {
    for (const std::string& candidate : localHelpCandidates())
        if (platform::canOpenForReading(candidate))
            return candidate;
    return std::nullopt;
}

}  // namespace

void openLocalHelp(QWidget* owner) {
    const shell::TextTable& texts = shell::state().texts;
    std::optional<std::string> page = findLocalHelp();
    if (!page) {
        shell::messageBox(owner, texts.text(shell::kHelpNotFoundText), texts.text(shell::kErrorText));
        return;
    }
    if (!shell::shellOpen(QString::fromStdString(platform::hostPath(*page))))
        shell::messageBox(owner, texts.text(shell::kHelpFailedText), texts.text(shell::kErrorText));
}

void openOnlineHelp(QWidget* owner) {
    QString address = QString(shell::kWebAddress) + shell::kOnlineHelpPath;
    const shell::TextTable& texts = shell::state().texts;
    QString failure = texts.text(shell::kOnlineHelpLeadInText) + ",  visit " + address + ".";
    if (!shell::shellOpen(address))
        shell::messageBox(owner, failure, texts.text(shell::kInformationText));
}

}  // namespace i18n
