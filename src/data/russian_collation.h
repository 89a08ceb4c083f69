#pragma once

#include <string>

// Collation key for Russian alphabetical order, compared bytewise (memcmp): punctuation,
// then digits, Latin and Cyrillic letters ("ё" right after "е"), other characters last.
// Letter case only breaks ties, lower case first. Appends the key of UTF-8 text to `out`.
void appendRussianKey(const char* utf8, int length, std::string& out);
