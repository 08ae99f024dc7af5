#include "i18n/help.h"

#include "window/product.h"
#include "window/window_state.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <optional>
#include <string>

namespace i18n {
namespace {

// The help page of the current language, else the English one; in the install
// folder first, then under the program-files folder.
std::optional<std::string> findLocalHelp() {
    for (const std::string& code : {window::state().languageCode, std::string("eng")})
        for (const std::string& candidate :
             window::programFileCandidates(platform::format("Help\\%s\\index.%s.htm", code.c_str(), code.c_str())))
            if (platform::canOpenForReading(candidate))
                return candidate;
    return std::nullopt;
}

}  // namespace

void openLocalHelp(QWidget* owner) {
    const window::TextTable& texts = window::state().texts;
    std::optional<std::string> page = findLocalHelp();
    if (!page) {
        window::messageBox(owner, texts.text(window::kHelpNotFoundText), texts.text(window::kErrorText));
        return;
    }
    if (!window::shellOpen(QString::fromStdString(platform::hostPath(*page))))
        window::messageBox(owner, texts.text(window::kHelpFailedText), texts.text(window::kErrorText));
}

void openOnlineHelp(QWidget* owner) {
    QString address = QString(window::kWebAddress) + window::kOnlineHelpPath;
    const window::TextTable& texts = window::state().texts;
    QString failure = texts.text(window::kOnlineHelpLeadInText) + ",  visit " + address + ".";
    if (!window::shellOpen(address))
        window::messageBox(owner, failure, texts.text(window::kInformationText));
}

}  // namespace i18n
