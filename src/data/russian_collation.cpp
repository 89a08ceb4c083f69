#include "data/russian_collation.h"

#include <QChar>

namespace {

char32_t decodeNext(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end) cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// One byte per character, never 0 (0 ends the letters part of a key).
unsigned char primaryWeight(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(0x41 + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<unsigned char>(c);
        if (c < 0x20) return 0x01;
        // Punctuation and blanks before digits, in ASCII order.
        if (c < 0x30) return static_cast<unsigned char>(0x02 + (c - 0x20));          // 0x02..0x11
        if (c <= 0x40) return static_cast<unsigned char>(0x12 + (c - 0x3A));         // 0x12..0x18
        if (c <= 0x60) return static_cast<unsigned char>(0x19 + (c - 0x5B));         // 0x19..0x1E
        return static_cast<unsigned char>(0x1F + (c - 0x7B));                        // 0x1F..0x23
    }
    if (c >= 0x410 && c <= 0x42F) c += 0x20;  // А..Я -> а..я
    if (c == 0x401) c = 0x451;                // Ё -> ё
    if (c >= 0x430 && c <= 0x44F) return static_cast<unsigned char>(0x80 + (c - 0x430) * 2);
    if (c == 0x451) return 0x80 + (0x435 - 0x430) * 2 + 1;  // ё after е
    if (c >= 0x400 && c <= 0x45F) return static_cast<unsigned char>(0xC0 + (c & 0x0F));
    if (c < 0x250) return 0xD0;  // accented Latin letters
    return 0xF0;
}

}  // namespace

void appendRussianKey(const char* utf8, int length, std::string& out)
{
    auto p = reinterpret_cast<const unsigned char*>(utf8);
    const auto end = p + length;
    const size_t start = out.size();
    while (p < end) out.push_back(static_cast<char>(primaryWeight(decodeNext(p, end))));
    out.push_back('\0');
    // Case part: 1 for lower case or no case, 2 for upper case, one per character.
    p = reinterpret_cast<const unsigned char*>(utf8);
    const size_t letters = out.size() - 1 - start;
    for (size_t i = 0; i < letters; ++i)
        out.push_back(QChar::isUpper(decodeNext(p, end)) ? '\2' : '\1');
}
