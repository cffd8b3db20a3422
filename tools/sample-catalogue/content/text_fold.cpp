/*
 * Folds UTF-8 text to lower-case base letters and builds slugs from the result. foldText walks the
 * input one code point at a time through nextCodePoint and looks up the non-ASCII ones in a table
 * that the same decoder fills on first use. slugify folds first, so it only has to tell a-z and
 * 0-9 from separators.
 */
#include "text_fold.h"

#include <cstdint>
#include <unordered_map>

namespace sample {

namespace {

// Decodes one UTF-8 code point at text[i]; advances i. Invalid bytes decode as themselves.
char32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // i + extra is the index of the last continuation byte, so a sequence cut off by the end of
    // the text uses up just its lead byte and the loop below never reads past the end.
    if (extra > 0 && i + std::size_t(extra) >= text.size()) {
        ++i;
        return lead;
    }
    char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    ++i;
    for (int k = 0; k < extra; ++k, ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

// Every Vietnamese letter with a diacritic (both cases) → its base letter.
const std::unordered_map<char32_t, char> &foldTable()
{
    static const auto table = [] {
        std::unordered_map<char32_t, char> map;
        const std::pair<const char *, char> groups[] = {
            {"àáạảãâầấậẩẫăằắặẳẵÀÁẠẢÃÂẦẤẬẨẪĂẰẮẶẲẴ", 'a'},
            {"èéẹẻẽêềếệểễÈÉẸẺẼÊỀẾỆỂỄ", 'e'},
            {"ìíịỉĩÌÍỊỈĨ", 'i'},
            {"òóọỏõôồốộổỗơờớợởỡÒÓỌỎÕÔỒỐỘỔỖƠỜỚỢỞỠ", 'o'},
            {"ùúụủũưừứựửữÙÚỤỦŨƯỪỨỰỬỮ", 'u'},
            {"ỳýỵỷỹỲÝỴỶỸ", 'y'},
            {"đĐ", 'd'},
        };
        for (const auto &[letters, base] : groups) {
            std::string_view view(letters);
            for (std::size_t i = 0; i < view.size();)
                map.emplace(nextCodePoint(view, i), base);
        }
        return map;
    }();
    return table;
}

} // namespace

std::string foldText(std::string_view text)
{
    const auto &table = foldTable();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // nextCodePoint moves i, so the start is kept to copy the original bytes of a code point
        // that has no base letter.
        const std::size_t start = i;
        const char32_t cp = nextCodePoint(text, i);
        if (cp < 0x80) {
            out += char(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        } else if (auto it = table.find(cp); it != table.end()) {
            out += it->second;
        } else {
            out.append(text.substr(start, i - start)); // other scripts pass through unchanged
        }
    }
    return out;
}

std::string slugify(std::string_view text)
{
    const std::string folded = foldText(text);
    std::string slug;
    for (char c : folded) {
        // A run of other bytes gives one hyphen and a leading run gives none: "A -- B" becomes
        // "a-b".
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum)
            slug += c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

} // namespace sample
