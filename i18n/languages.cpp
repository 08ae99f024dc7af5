/*
 * Holds the fixed table of interface languages and answers questions about it by walking it from
 * the top. A display name leads to a code, and a code leads to a menu id worked out from the
 * entry's position, so the order of the table is data in itself. Codes are compared without regard
 * to letter case, display names byte for byte. The right-to-left codes are a separate short list,
 * which has to be kept in step with the table by hand. Nothing here changes at run time, so the
 * views handed out stay valid for the whole run.
 */
#include "i18n/languages.h"

#include <algorithm>
#include <array>

namespace i18n {
namespace {

// Position 99 holds the acute accent 0xB4 of the device code page.
constexpr std::array<Language, kLanguageCount> kLanguages{{
    {"AbenakiPenobscot", "abenpeno"},         // 0
    {"Africaan", "afr"},                      // 1
    {"Albanian", "alb"},                      // 2
    {"Alsacien", "als"},                      // 3
    {"Arabic", "arab"},                       // 4
    {"Arabic (Chad)", "arabtja"},             // 5
    {"Armenian", "arm"},                      // 6
    {"Arpitan Savoyard", "arpsavoy"},         // 7
    {"Basque", "bas"},                        // 8
    {"Baya", "baya"},                         // 9
    {"Belarussian", "belrus"},                // 10
    {"Blackfoot", "blackfoot"},               // 11
    {"BolivianQuechua", "BolivianQuechua"},   // 12
    {"Brazilian (Portugese)", "bra"},         // 13
    {"Breton", "breton"},                     // 14
    {"Bulgarian", "bul"},                     // 15
    {"Catalan", "catalan"},                   // 16
    {"Cheyenne", "cheyenne"},                 // 17
    {"Ch'ti", "chti"},                        // 18
    {"Chinese (Cantonese PinYin)", "ccd"},    // 19
    {"Chinese (Mandarin PinYin)", "cpy"},     // 20
    {"Choctaw", "choctaw"},                   // 21
    {"Creole (Antilles)", "creanti"},         // 22
    {"Cornish", "cornish"},                   // 23
    {"Corse", "corse"},                       // 24
    {"Croatian", "croate"},                   // 25
    {"Czech", "chz"},                         // 26
    {"Danish", "dan"},                        // 27
    {"Doljensko", "doljensko"},               // 28
    {"Dutch", "dut"},                         // 29
    {"English", "eng"},                       // 30
    {"Estonian", "est"},                      // 31
    {"Esperanto", "epo"},                     // 32
    {"Faeroese", "fae"},                      // 33
    {"Finnish", "fin"},                       // 34
    {"French", "fre"},                        // 35
    {"French (Ancient)", "anfre"},            // 36
    {"Frisian", "fri"},                       // 37
    {"Galicien", "galicien"},                 // 38
    {"Gallo", "gallo"},                       // 39
    {"Gallois", "gallois"},                   // 40
    {"Gbari", "gbari"},                       // 41
    {"German", "deu"},                        // 42
    {"German (Platt)", "basall"},             // 43
    {"Gothic", "gothic"},                     // 44
    {"Greek", "grk"},                         // 45
    {"Gujarati", "gujarati"},                 // 46
    {"Indian (Hindi)", "hindiorg"},           // 47
    {"Indian (Shabdanjali)", "shabdanjali"},  // 48
    {"Indian (Telugu)", "telugu"},            // 49
    {"Indian (Hindi Latin)", "hindi"},        // 50
    {"Haitian", "haitian"},                   // 51
    {"Hungarian", "hun"},                     // 52
    {"Icelandic", "ice"},                     // 53
    {"Indonesian", "ind"},                    // 54
    {"Inuit", "inuit"},                       // 55
    {"Iranian", "ira"},                       // 56
    {"Irish (Gaelic)", "galire"},             // 57
    {"Israel (Hebrew)", "heb"},               // 58
    {"Italian", "ita"},                       // 59
    {"Japanese", "jap"},                      // 60
    {"Kirundi", "kir"},                       // 61
    {"Kipsigis", "kipsigis"},                 // 62
    {"Kinyarwanda", "Kinyarwanda"},           // 63
    {"Congo (Konkani)", "konkani"},           // 64
    {"Krsko", "krsko"},                       // 65
    {"Korean (Latin)", "kor"},                // 66
    {"Kurdish", "kurdish"},                   // 67
    {"Laos (Romanic)", "laorom"},             // 68
    {"Laos", "lao"},                          // 69
    {"Latin", "lat"},                         // 70
    {"Latvian", "latvian"},                   // 71
    {"Ligure", "ligure"},                     // 72
    {"Lingala", "lingala"},                   // 73
    {"Lithuanian", "lithuanian"},             // 74
    {"Luxembourg", "lux"},                    // 75
    {"Macedonian", "mac"},                    // 76
    {"Malaysian", "malay"},                   // 77
    {"Malayalam (Malgache)", "malgache"},     // 78
    {"Maliseet", "maliseet"},                 // 79
    {"Maltese", "malta"},                     // 80
    {"Manx", "manx"},                         // 81
    {"Maori", "maori"},                       // 82
    {"Mapuche", "mapuche"},                   // 83
    {"Mohawk", "mohawk"},                     // 84
    {"Mongolian", "mongol"},                  // 85
    {"Moroccon", "mar"},                      // 86
    {"Nahuatl", "nahuatl"},                   // 87
    {"Napolitan", "nap"},                     // 88
    {"Naskapi", "naskapi"},                   // 89
    {"Nicois", "nicois"},                     // 90
    {"Norwegian", "nor"},                     // 91
    {"Occitan", "occitan"},                   // 92
    {"Old Gutnish", "oldgutnish"},            // 93
    {"Ossetian", "ossete"},                   // 94
    {"Ojibwe", "ojibwe"},                     // 95
    {"Onge", "onge"},                         // 96
    {"Ourdou", "ourdou"},                     // 97
    {"Papiamen", "pap"},                      // 98
    {"Patois d\xB4"
     "Ille et Villaine",
     "piv"},                               // 99
    {"Persian", "persian"},                // 100
    {"Poitevin", "poitevin"},              // 101
    {"Polish", "pol"},                     // 102
    {"Portugese", "por"},                  // 103
    {"Provencal", "provencal"},            // 104
    {"Punjabi", "punjabi"},                // 105
    {"Quebec", "quebec"},                  // 106
    {"Quechua Argentina", "arg"},          // 107
    {"Quechua de Cuzco", "cuzco"},         // 108
    {"Romanche", "romanche"},              // 109
    {"Romanian", "rom"},                   // 110
    {"Russian", "rus"},                    // 111
    {"Russian (Romanic)", "rusrom"},       // 112
    {"Samoan", "samoan"},                  // 113
    {"Scottish (Gaelic)", "galeco"},       // 114
    {"Serbian", "srb"},                    // 115
    {"Slovenian", "slovene"},              // 116
    {"Sobota", "sobota"},                  // 117
    {"Somali", "somalia"},                 // 118
    {"Spanish", "spa"},                    // 119
    {"Slovak", "slovak"},                  // 120
    {"Sudanese", "sudan"},                 // 121
    {"Sumeria", "sumeria"},                // 122
    {"Swahili", "swahili"},                // 123
    {"Swedish", "swedish"},                // 124
    {"Tachelhite", "tachelhite"},          // 125
    {"Tadzhik", "tadjik"},                 // 126
    {"Philipine (Tagalog)", "tagalog"},    // 127
    {"Tahitian", "tahitien"},              // 128
    {"Tamil (Spoken)", "tamillp"},         // 129
    {"Tamil (Romanic)", "tamilrom"},       // 130
    {"Tamil", "tamil"},                    // 131
    {"Chechen", "tchech"},                 // 132
    {"Tok Pisin", "tokpisin"},             // 133
    {"Turkish", "tur"},                    // 134
    {"Ukrainian", "ukr"},                  // 135
    {"Urdu", "urdu"},                      // 136
    {"Vietnamese", "vie"},                 // 137
    {"Wallon de Forrieres", "wallonfor"},  // 138
    {"Wallon de Liegeois", "wallonlie"},   // 139
    {"Welsh", "welsh"},                    // 140
    {"Wolof", "wolof"},                    // 141
    {"Zulu", "zulu"},                      // 142
}};

// The languages whose catalogue and menu are in a right-to-left script; the
// language data's check keeps this list and the texts in step.
constexpr std::array<std::string_view, 5> kRightToLeftCodes{"arab", "heb", "ourdou", "persian", "urdu"};

}  // namespace

// The span covers the constant table itself, not a copy. An entry inserted in the middle would
// move each later language's menu id up by 100, away from its menu resource, so a new language
// belongs at the end, with kLanguageCount raised to match. A count larger than the list would
// leave entries with an empty name and code at the end; a smaller one does not compile.
std::span<const Language> languages() { return kLanguages; }

// Works byte by byte and without the locale, so the result is the same on every host. "FRE" equals
// "fre", while accented letters of the code page match only the identical byte.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Moves A to Z onto a to z by their fixed distance: 'F' is 70, less 65 plus 97 gives 102,
    // which is 'f'. Other bytes come back unchanged, those above 0x7F included.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes must be compared first: this form of std::equal takes its length from a alone and
    // would read past the end of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Turns a code into its menu id through the entry's position. "fre" stands at position 35, so the
// result is 50000 + 100 x 35 = 53500. The ids run from 50000 for position 0 to 64200 for position
// 142, which leaves 0 free to mean that no language has the code. English gets a number here too,
// 53000 from position 30; menuResourceFor takes English out before it asks.
int languageMenuId(std::string_view code) {
    for (size_t k = 0; k < kLanguages.size(); ++k)
        if (equalIgnoringCase(kLanguages[k].code, code))
            return kFirstLanguageMenuId + kLanguageMenuIdStep * static_cast<int>(k);
    return 0;
}

// The lookup behind a row of the language dialog. The name must match in every byte, letter case
// and brackets included: "French" gives "fre", "french" gives nothing. The caller's text has to be
// in the device code page, as the table is; UTF-8 would miss the one name with an accent. The
// returned view points at the table's constant text, so it may be kept after the caller's string
// is gone.
std::optional<std::string_view> languageCode(std::string_view displayName) {
    for (const Language& language : kLanguages)
        if (language.displayName == displayName)
            return language.code;
    // An unknown name is an ordinary outcome, not an error; the language dialog passes over such a
    // row.
    return std::nullopt;
}

// Lets callers test for English in any letter case, so "ENG" counts as well, without going through
// the table.
bool isEnglish(std::string_view code) { return equalIgnoringCase(code, "eng"); }

// Compares whole codes, never beginnings: "arab" and "ARAB" are right to left, but "arabtja",
// Arabic (Chad), is not. In the same way "persian" is on the list and "ira", Iranian, is not. A
// code that no language has gives false, so left to right is the default.
bool isWrittenRightToLeft(std::string_view code) {
    return std::any_of(kRightToLeftCodes.begin(), kRightToLeftCodes.end(),
                       [&](std::string_view rtl) { return equalIgnoringCase(rtl, code); });
}

}  // namespace i18n
