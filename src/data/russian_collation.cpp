#include "data/russian_collation.h"

#include <QChar>
#include <cstring>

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

char16_t weight(char32_t c)
{
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 0x410 && c <= 0x42F) c += 0x20;            // А..Я -> а..я
    if (c == 0x401) c = 0x451;                          // Ё -> ё
    if (c >= '0' && c <= '9') return char16_t(0x1000 + c);
    if (c >= 'a' && c <= 'z') return char16_t(0x2000 + c);
    if (c >= 0x430 && c <= 0x44F) return char16_t(0x3000 + (c - 0x430) * 2);
    if (c == 0x451) return char16_t(0x3000 + (0x435 - 0x430) * 2 + 1);  // ё after е
    if (c < 0x1000) return char16_t(c);
    return char16_t(c > 0xBFFF ? 0xFFFF : 0x4000 + c);
}

}  // namespace

void appendRussianKey(const char* utf8, int length, std::u16string& out)
{
    auto p = reinterpret_cast<const unsigned char*>(utf8);
    const auto end = p + length;
    while (p < end) out.push_back(weight(decodeNext(p, end)));
}

int compareCaseTie(const char* a, const char* b)
{
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const auto ea = pa + std::strlen(a);
    const auto eb = pb + std::strlen(b);
    while (pa < ea && pb < eb) {
        const char32_t ca = decodeNext(pa, ea);
        const char32_t cb = decodeNext(pb, eb);
        if (ca == cb) continue;
        const bool lowerA = QChar::isLower(ca);
        const bool lowerB = QChar::isLower(cb);
        if (lowerA != lowerB) return lowerA ? -1 : 1;
        return ca < cb ? -1 : 1;
    }
    return (pa < ea) - (pb < eb);
}
