/*
 * Turns the compiler's date and time texts into integers by reading fixed character positions.
 */
#include "connection/build_stamp.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A non-digit counts as 0, so the space that pads a one-digit day reads as a tens digit of 0.
int digit(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }
}  // namespace

int buildDateFromText(const char* d)
{
    int month;
    // The third letter picks the month, and the first or second letter separates Jan from Jun and
    // Mar from Apr; any other letter, as in Dec, gives 12. Example: "Nov  2 2022" gives month 11,
    // day 0*10+2 = 2 and the number 20221102.
    if (d[2] == '?') month = 1;
    else {
        switch (d[2]) {
        case 'n': month = d[1] == 'a' ? 1 : 6; break;
        case 'b': month = 2; break;
        case 'r': month = d[0] == 'M' ? 3 : 4; break;
        case 'y': month = 5; break;
        case 'l': month = 7; break;
        case 'g': month = 8; break;
        case 'p': month = 9; break;
        case 't': month = 10; break;
        case 'v': month = 11; break;
        default: month = 12;
        }
    }
    const int day = d[4] == '?' ? 1 : digit(d[4]) * 10 + digit(d[5]);
    const int year = d[7] == '?' ? 1900
                                 : digit(d[7]) * 1000 + digit(d[8]) * 100 + digit(d[9]) * 10 + digit(d[10]);
    char text[16];
    std::snprintf(text, sizeof text, "%d%02d%02d", year, month, day);
    return std::atoi(text);
}

int buildTimeFromText(const char* t)
{
    // "21:42:04" gives 2*36000 + 1*3600 + 4*600 + 2*60 + 0*10 + 4 = 78124 seconds.
    return digit(t[0]) * 36000 + digit(t[1]) * 3600 + digit(t[3]) * 600 + digit(t[4]) * 60
        + digit(t[6]) * 10 + digit(t[7]);
}
