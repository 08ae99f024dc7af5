#pragma once
// The 143 languages of the interface: display names, codes, and the rule that
// maps a code to the language's menu. No Qt: names are 8-bit text in the
// device code page (Windows-1252).

#include <optional>
#include <span>
#include <string_view>

namespace i18n {

struct Language {
    std::string_view displayName;  // device code page, at most 26 characters
    std::string_view code;         // at most 15 characters
};

constexpr int kLanguageCount = 143;
constexpr int kFirstLanguageMenuId = 50000;
constexpr int kLanguageMenuIdStep = 100;

// The table in its fixed order; a language's position is part of its menu id.
std::span<const Language> languages();

// 50000 + 100 x position of the first language whose code equals code,
// ignoring letter case; 0 when none does. Its menu resource is this id + 1.
int languageMenuId(std::string_view code);

// The code of the first language whose display name equals name exactly.
std::optional<std::string_view> languageCode(std::string_view displayName);

// Compares ignoring the letter case of A to Z only, as codes and catalogue
// words are compared.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// English has no language menu of its own: its menu is the program's menu 116.
bool isEnglish(std::string_view code);

// True for a language whose texts are written right to left (Arabic, Hebrew,
// Persian, Urdu), letter case of the code ignored. A language that carries
// English texts is laid out left to right, whatever its name.
bool isWrittenRightToLeft(std::string_view code);

}  // namespace i18n
