/*
 * Opens help through the desktop: the local page is looked up among the program's files, the
 * online one is an address from the caller. When that fails, the owner gets a message worded from
 * the language's text table.
 */
#include "i18n/help.h"

#include "i18n/language_state.h"
#include "i18n/text_ids.h"

#include "window/message_box.h"
#include "window/process_wide.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <optional>
#include <string>

namespace i18n {
namespace {

// The help page of the current language, else the English one; in the install
// folder first, then under the program-files folder.
std::optional<std::string> findLocalHelp(const LanguageState& language) {
    // Both folders are tried for the current code before English gets its turn, so a French page
    // under program files wins over an English one beside the program. Code "fre" gives
    // Help\fre\index.fre.htm.
    for (const std::string& code : {language.code, std::string("eng")})
        for (const std::string& candidate :
             language.files.candidates(platform::format("Help\\%s\\index.%s.htm", code.c_str(), code.c_str())))
            if (platform::canOpenForReading(candidate))
                return candidate;
    return std::nullopt;
}

}  // namespace

void openLocalHelp(const LanguageState& language, QWidget* owner) {
    const window::TextTable& texts = language.texts;
    std::optional<std::string> page = findLocalHelp(language);
    if (!page) {
        window::showMessage(owner, texts.text(kHelpNotFoundText), texts.text(kErrorText));
        return;
    }
    // The page was found as a device path, while the desktop needs the path on the host.
    if (!window::shellOpen(QString::fromStdString(platform::hostPath(*page))))
        window::showMessage(owner, texts.text(kHelpFailedText), texts.text(kErrorText));
}

void openOnlineHelp(const LanguageState& language, QWidget* owner, const QString& address) {
    const window::TextTable& texts = language.texts;
    // Put together before the attempt but shown only when the desktop refuses the address.
    QString failure = texts.text(kOnlineHelpLeadInText) + ",  visit " + address + ".";
    if (!window::shellOpen(address))
        window::showMessage(owner, failure, texts.text(kInformationText));
}

}  // namespace i18n
