/*
 * Converts between QString and 8-bit text, one UTF-16 unit or byte at a time. unitOf alone defines
 * the code page: decoding calls it directly and encoding searches it backwards, so the two
 * directions cannot drift apart. narrowCopy bypasses it.
 */
#include "window/code_page.h"

#include <array>

namespace window {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252; 0 marks the five bytes it leaves undefined,
// which are kept as the C1 control of the same value. The other bytes equal Latin-1.
constexpr std::array<char16_t, 32> kHighControls{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x80 reads entry 0 and gives 0x20AC; byte 0x81 finds 0 there and comes back as 0x81.
char16_t unitOf(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0)
        return kHighControls[byte - 0x80];
    return byte;
}

}  // namespace

QString fromDeviceCodePage(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(unitOf(static_cast<unsigned char>(c))));
    return text;
}

std::string toDeviceCodePage(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        char out = '?';
        for (int b = 0; b < 256; ++b) {
            if (unitOf(static_cast<unsigned char>(b)) == u) {
                out = static_cast<char>(b);
                break;
            }
        }
        bytes.push_back(out);
    }
    return bytes;
}

std::string narrowCopy(const QString& text) {
    std::string bytes;
    for (QChar ch : text)
        if (ch.unicode() != 0)
            bytes.push_back(static_cast<char>(ch.unicode() & 0xFF));
    return bytes;
}

}  // namespace window
