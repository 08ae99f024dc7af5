#pragma once
// The device's 8-bit code page (Windows-1252), used by the text catalogues and
// the language names, and the narrow copy (the low byte of each UTF-16 unit).

#include <QString>

#include <string>
#include <string_view>

namespace window {

QString fromDeviceCodePage(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string toDeviceCodePage(const QString& text);
// Every non-zero UTF-16 unit's low 8 bits, in order; no code-page conversion.
std::string narrowCopy(const QString& text);

}  // namespace window
