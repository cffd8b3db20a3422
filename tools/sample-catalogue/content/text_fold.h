#pragma once

#include <string>
#include <string_view>

namespace sample {

// Lower-case ASCII form of UTF-8 text: Vietnamese diacritics removed, "đ" → "d".
// Used for accent-insensitive search and for slugs.
std::string foldText(std::string_view text);

// "Lời Hứa Dưới Mưa" → "loi-hua-duoi-mua".
std::string slugify(std::string_view text);

} // namespace sample
