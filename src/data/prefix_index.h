#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct pg_result;

// The first bytes of every row's text in one column, letter case folded, packed into one
// number per row. A prefix filter then reads 8 MB in order instead of visiting a million
// strings scattered through the result; rows it cannot decide alone go to the full text.
class PrefixIndex {
public:
    static constexpr int Width = 8;

    PrefixIndex(const pg_result* result, int column);

    // A prefix (UTF-8, folded as foldCase does) prepared for testing many rows.
    struct Probe {
        int length = 0;
        uint64_t wanted[Width + 1] = {};  // the first n bytes, for each n
        uint64_t mask[Width + 1] = {};
    };
    static Probe probe(const std::string& folded);

    // The row's text starts with the prefix: yes, no, or "maybe" when the stored bytes are
    // too few to tell. A null never matches.
    enum class Answer { No, Yes, Maybe };
    Answer startsWith(int row, const Probe& probe) const
    {
        const uint8_t info = info_[row];
        if (info & kNull) return Answer::No;
        const int stored = info & kLengthBits;
        const int n = probe.length < stored ? probe.length : stored;
        if ((keys_[row] & probe.mask[n]) != probe.wanted[n]) return Answer::No;
        if (probe.length <= stored) return Answer::Yes;
        return (info & kComplete) ? Answer::No : Answer::Maybe;
    }

private:
    static constexpr uint8_t kLengthBits = 0x0F;
    static constexpr uint8_t kComplete = 0x80;   // the whole text is stored
    static constexpr uint8_t kNull = 0x40;
    std::vector<uint64_t> keys_;   // folded bytes, big-endian, zero padded
    std::vector<uint8_t> info_;    // bytes stored, and the flags above
};

// Lower-case folding shared by the filter and the index: ASCII and Cyrillic directly,
// other letters through Qt.
char32_t foldCase(char32_t c);
// Decodes one UTF-8 code point; p advances (stops at a terminating zero).
char32_t decodeUtf8(const unsigned char*& p);
void appendUtf8(char32_t c, std::string& out);
