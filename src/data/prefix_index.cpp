/*
 * Packs up to 8 bytes of each row's lower-cased UTF-8 text in one libpq result column into a
 * 64-bit key, first byte highest and zeros after, beside a byte with the stored count and the
 * complete and null flags. foldNext folds one character at a time, through foldCase, decodeUtf8
 * and appendUtf8 or byte shortcuts. probe gives a mask and a wanted value per length, so
 * startsWith tests a row with one AND and one compare.
 */
#include "data/prefix_index.h"

#include <QChar>
#include <algorithm>
#include <libpq-fe.h>

char32_t foldCase(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0x430 && c <= 0x45F) return c;   // Cyrillic lower case, the common case
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c <= 0xFFFF) return QChar::toLower(c);
    return c;
}

char32_t decodeUtf8(const unsigned char*& p)
{
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    // The mask keeps the lead byte's payload bits: 0xD0 0x9F gives 0xD0 & 0x1F = 0x10, then (0x10
    // << 6) | 0x1F = 0x41F.
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && *p) cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

void appendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// Folds one character starting at p into out (at most 4 bytes); returns its length in the
// text, or 0 at the end. ASCII and two-byte Cyrillic are folded on the bytes themselves.
int foldNext(const unsigned char* p, unsigned char out[4], int& outLength)
{
    const unsigned char c = p[0];
    if (c == 0) return 0;
    if (c < 0x80) {
        out[0] = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        outLength = 1;
        return 1;
    }
    // Lead bytes 0xD0 and 0xD1 carry U+0400..U+047F; the pair is decoded, folded and written back
    // as two bytes. Without a continuation byte after it, the general path below decodes it.
    if ((c == 0xD0 || c == 0xD1) && (p[1] & 0xC0) == 0x80) {
        const char32_t folded = foldCase((char32_t(c & 0x1F) << 6) | (p[1] & 0x3F));
        out[0] = static_cast<unsigned char>(0xC0 | (folded >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (folded & 0x3F));
        outLength = 2;
        return 2;
    }
    const unsigned char* q = p;
    const char32_t folded = foldCase(decodeUtf8(q));
    std::string bytes;
    appendUtf8(folded, bytes);
    outLength = std::min(static_cast<int>(bytes.size()), 4);
    for (int i = 0; i < outLength; ++i) out[i] = static_cast<unsigned char>(bytes[i]);
    // The source length is returned, which can differ from outLength when the folded character
    // encodes in another number of bytes.
    return static_cast<int>(q - p);
}

}  // namespace

PrefixIndex::PrefixIndex(const pg_result* result, int column)
{
    const int rows = PQntuples(result);
    keys_.resize(rows);
    info_.resize(rows);
    for (int r = 0; r < rows; ++r) {
        auto p = reinterpret_cast<const unsigned char*>(PQgetvalue(result, r, column));
        // A null reads as an empty text: only those need the second look.
        if (*p == 0 && PQgetisnull(result, r, column)) {
            info_[r] = kNull;
            continue;
        }
        uint64_t key = 0;
        int stored = 0;
        bool complete = false;
        // Whole characters only, as many as fit.
        while (true) {
            unsigned char folded[4];
            int length = 0;
            const int consumed = foldNext(p, folded, length);
            if (consumed == 0) {
                complete = true;
                break;
            }
            // e.g. five two-byte Cyrillic letters: four fill the 8 bytes and the fifth would need
            // 10, so stored stays 8 and complete stays false.
            if (stored + length > Width) break;
            // Byte number `stored` goes to shift 8 * (7 - stored), so the text's first byte is the
            // top byte and masking the top n bytes tests an n-byte prefix.
            for (int i = 0; i < length; ++i) key |= uint64_t(folded[i]) << (8 * (Width - 1 - stored++));
            p += consumed;
        }
        keys_[r] = key;
        // An empty text leaves key 0, stored 0 and complete set; a text of exactly 8 folded bytes
        // is complete too, as the next foldNext returns 0.
        info_[r] = static_cast<uint8_t>(stored | (complete ? kComplete : 0));
    }
}

PrefixIndex::Probe PrefixIndex::probe(const std::string& folded)
{
    Probe p;
    p.length = static_cast<int>(folded.size());
    for (int n = 0; n <= Width; ++n) {
        uint64_t wanted = 0;
        for (int i = 0; i < Width; ++i)
            wanted = (wanted << 8) | (i < n && i < p.length ? static_cast<unsigned char>(folded[i]) : 0);
        p.wanted[n] = wanted;
        // n == 0 is handled apart because shifting a 64-bit value by 64 is undefined. e.g. "ab" at
        // n = 2: wanted 0x6162000000000000, mask 0xFFFF000000000000.
        p.mask[n] = n == 0 ? 0 : ~uint64_t(0) << (8 * (Width - n));
    }
    return p;
}
