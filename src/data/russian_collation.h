#pragma once

#include <string>

// Collation key for Russian alphabetical order: letter case is folded, Cyrillic sorts after
// Latin and digits, "ё" right after "е", other characters by code point before digits.
// Keys compare with plain code-unit comparison; appends the key of UTF-8 text to `out`.
void appendRussianKey(const char* utf8, int length, std::u16string& out);

// Orders two texts whose keys are equal: at the first letter that differs only in case, the
// lower-case one comes first.
int compareCaseTie(const char* a, const char* b);
