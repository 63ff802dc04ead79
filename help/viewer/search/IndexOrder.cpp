/*
 * Sorts a file's keywords for display by the rules of its language. sortingLocale picks the
 * language, trying the LCID first, then the code page, then English; indexOrder feeds that locale
 * to a collator and sorts. The result is pointers to the keys inside file.keywords, not copies, so
 * the file must outlive it and its keyword table must not change meanwhile.
 */
#include "help/viewer/search/IndexOrder.h"

#include <algorithm>
#include <array>

#include <QCollator>

namespace help::viewer {
namespace {

struct LanguageLocale {
    std::uint16_t primaryLanguage;  // the low 10 bits of an LCID
    QLocale::Language language;
};

// The languages whose Windows LCIDs help files carry, by primary language.
constexpr std::array languages{
    LanguageLocale{0x01, QLocale::Arabic},    LanguageLocale{0x02, QLocale::Bulgarian},
    LanguageLocale{0x03, QLocale::Catalan},   LanguageLocale{0x05, QLocale::Czech},
    LanguageLocale{0x06, QLocale::Danish},    LanguageLocale{0x07, QLocale::German},
    LanguageLocale{0x08, QLocale::Greek},     LanguageLocale{0x09, QLocale::English},
    LanguageLocale{0x0A, QLocale::Spanish},   LanguageLocale{0x0B, QLocale::Finnish},
    LanguageLocale{0x0C, QLocale::French},    LanguageLocale{0x0D, QLocale::Hebrew},
    LanguageLocale{0x0E, QLocale::Hungarian}, LanguageLocale{0x0F, QLocale::Icelandic},
    LanguageLocale{0x10, QLocale::Italian},   LanguageLocale{0x11, QLocale::Japanese},
    LanguageLocale{0x12, QLocale::Korean},    LanguageLocale{0x13, QLocale::Dutch},
    LanguageLocale{0x14, QLocale::NorwegianBokmal}, LanguageLocale{0x15, QLocale::Polish},
    LanguageLocale{0x16, QLocale::Portuguese}, LanguageLocale{0x18, QLocale::Romanian},
    LanguageLocale{0x19, QLocale::Russian},   LanguageLocale{0x1A, QLocale::Croatian},
    LanguageLocale{0x1B, QLocale::Slovak},    LanguageLocale{0x1D, QLocale::Swedish},
    LanguageLocale{0x1E, QLocale::Thai},      LanguageLocale{0x1F, QLocale::Turkish},
    LanguageLocale{0x22, QLocale::Ukrainian}, LanguageLocale{0x24, QLocale::Slovenian},
    LanguageLocale{0x25, QLocale::Estonian},  LanguageLocale{0x26, QLocale::Latvian},
    LanguageLocale{0x27, QLocale::Lithuanian},
};

// Kept out of the table above because the language alone does not settle the order: sortingLocale
// also needs the sublanguage to choose a territory.
constexpr std::uint16_t chinese = 0x04;

// Unlike the table by language, this one names a territory too, since code pages 936 and 950 are
// both Chinese but sort by different rules.
struct PageLocale {
    int codePage;
    QLocale::Language language;
    QLocale::Territory territory;
};

// A code page alone names a script more than a language; where several
// languages share it (1250, 1252, 1257) the common rules of their script
// serve, which are English's.
constexpr std::array pages{
    PageLocale{874, QLocale::Thai, QLocale::Thailand},      PageLocale{932, QLocale::Japanese, QLocale::Japan},
    PageLocale{936, QLocale::Chinese, QLocale::China},      PageLocale{949, QLocale::Korean, QLocale::SouthKorea},
    PageLocale{950, QLocale::Chinese, QLocale::Taiwan},     PageLocale{1251, QLocale::Russian, QLocale::Russia},
    PageLocale{1253, QLocale::Greek, QLocale::Greece},      PageLocale{1254, QLocale::Turkish, QLocale::Turkey},
    PageLocale{1255, QLocale::Hebrew, QLocale::Israel},     PageLocale{1256, QLocale::Arabic, QLocale::AnyTerritory},
};

}  // namespace

QLocale sortingLocale(const HelpFile& file) {
    if (file.lcid) {
        // The mask drops the sublanguage, so regional variants share one entry: 0x0407 and 0x0C07
        // both give 0x07, German.
        const std::uint16_t language = *file.lcid & 0x3FF;
        if (language == chinese) {
            // The bits above the low ten: 0x0804 gives 2 and 0x1004 gives 4, which sort as in
            // China, while 0x0404 gives 1 and sorts as in Taiwan. Any other sublanguage also takes
            // Taiwan's order.
            const std::uint16_t sublanguage = *file.lcid >> 10;
            return sublanguage == 2 || sublanguage == 4 ? QLocale(QLocale::Chinese, QLocale::China)
                                                        : QLocale(QLocale::Chinese, QLocale::Taiwan);
        }
        // A language without an entry does not end the search; it falls through to the code page
        // below.
        for (const auto& entry : languages)
            if (entry.primaryLanguage == language) return QLocale(entry.language);
    }
    // Reached without an LCID or with one whose language is not listed. Code page 1253 gives Greek
    // here, while 1252 has no entry and ends at English.
    for (const auto& entry : pages)
        if (entry.codePage == file.codePage) return QLocale(entry.language, entry.territory);
    return QLocale(QLocale::English);
}

std::vector<const std::string*> indexOrder(const HelpFile& file) {
    // Holds the converted text beside the key, so that each keyword is converted once and not at
    // every comparison of the sort.
    struct Entry {
        QString text;
        const std::string* keyword;
    };
    std::vector<Entry> entries;
    entries.reserve(file.keywords.size());
    // The binding refers to the key in the table itself, so its address stays good after the loop.
    for (const auto& [keyword, topics] : file.keywords) entries.push_back({QString::fromStdString(keyword), &keyword});
    QCollator collator(sortingLocale(file));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator calls "Print" and "print" equal; a stable sort is what leaves such pairs in the
    // table's order, where std::sort could swap them.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.text, b.text) < 0; });
    std::vector<const std::string*> ordered;
    ordered.reserve(entries.size());
    for (const auto& entry : entries) ordered.push_back(entry.keyword);
    return ordered;
}

}  // namespace help::viewer
