/*
 * Fixed-point decimals held as a 128-bit count of units, one unit being 10^-Scale. Parsing,
 * printing, rounding and multiplication all round half to even, and parse accepts only magnitudes
 * below 10^28 units.
 */
#include "data/decimal.h"

#include <cmath>
#include <cstring>

namespace {

constexpr __int128 pow10(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

constexpr __int128 kUnit = pow10(Decimal::Scale);
constexpr __int128 kLimit = pow10(28);  // 28 significant digits at most

// Divides rounding half to even.
__int128 divRoundEven(__int128 value, __int128 divisor)
{
    // Division truncates toward zero, so the sign of the remainder is dropped. 25/10 stays 2
    // because 2 is even, 35/10 gives 4, and -35/10 gives -4.
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    if (r < 0) r = -r;
    const __int128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += value < 0 ? -1 : 1;
    return q;
}

QString digitsOf(__int128 v)
{
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    int i = 63;
    buf[i] = '\0';
    while (v > 0) {
        buf[--i] = char('0' + int(v % 10));
        v /= 10;
    }
    return QString::fromLatin1(buf + i);
}

}  // namespace

Decimal Decimal::fromInt(long long value) { return Decimal(__int128(value) * kUnit); }

std::optional<Decimal> Decimal::parse(const QString& text)
{
    return parse(text.trimmed().toLatin1().constData());
}

std::optional<Decimal> Decimal::parse(const char* text)
{
    if (!text) return std::nullopt;
    while (*text == ' ') ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    __int128 whole = 0;
    int digits = 0;
    while (*text >= '0' && *text <= '9') {
        whole = whole * 10 + (*text++ - '0');
        // Checked on each digit, so the whole part cannot overflow before the final range check.
        if (whole >= kLimit) return std::nullopt;
        ++digits;
    }
    // Fraction digits beyond the scale are kept one further for rounding, the rest only
    // decide a tie.
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool stickyNonZero = false;
    if (*text == '.' || *text == ',') {
        ++text;
        while (*text >= '0' && *text <= '9') {
            if (fractionDigits < Scale + 1) {
                fraction = fraction * 10 + (*text - '0');
                ++fractionDigits;
            } else if (*text != '0') {
                stickyNonZero = true;
            }
            ++text;
            ++digits;
        }
    }
    while (*text == ' ') ++text;
    // Trailing text, or no digits at all ("-" or "."), rejects the input.
    if (*text != '\0' || digits == 0) return std::nullopt;

    __int128 units;
    if (fractionDigits <= Scale) {
        units = whole * kUnit + fraction * pow10(Scale - fractionDigits);
    } else {
        const int last = int(fraction % 10);
        units = whole * kUnit + fraction / 10;
        // Beyond the scale, a last digit above 5 rounds up, a 5 followed by any nonzero digit
        // rounds up, and a bare 5 goes to the even unit.
        if (last > 5 || (last == 5 && (stickyNonZero || units % 2 != 0))) ++units;
    }
    if (units >= kLimit) return std::nullopt;
    return Decimal(negative ? -units : units);
}

Decimal Decimal::fromDouble(double value)
{
    char buf[64];
    // Printing one digit past the scale leaves the final rounding to parse; text that parse
    // rejects, such as "inf", becomes zero.
    std::snprintf(buf, sizeof buf, "%.*f", Scale + 1, value);
    return parse(buf).value_or(Decimal());
}

QString Decimal::toString() const
{
    QString s = toString(Scale);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

QString Decimal::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, Scale);
    // Rounding comes before the split, so a carry lands in the whole part: 0.96 shown with one
    // decimal gives "1.0".
    const __int128 scaled = divRoundEven(units_, pow10(Scale - decimals));
    const __int128 magnitude = scaled < 0 ? -scaled : scaled;
    const __int128 unit = pow10(decimals);
    QString s = digitsOf(magnitude / unit);
    if (decimals > 0) s += '.' + digitsOf(magnitude % unit).rightJustified(decimals, '0');
    return scaled < 0 ? '-' + s : s;
}

double Decimal::toDouble() const { return toString(Scale).toDouble(); }

// Truncates toward zero: -1.7 gives -1.
long long Decimal::toInt64() const { return static_cast<long long>(units_ / kUnit); }

Decimal Decimal::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, Scale);
    const __int128 step = pow10(Scale - decimals);
    return Decimal(divRoundEven(units_, step) * step);
}

Decimal operator*(Decimal a, Decimal b)
{
    // The product of two unit counts carries the scale twice, so one half-to-even division by
    // kUnit brings it back.
    return Decimal(divRoundEven(a.units_ * b.units_, kUnit));
}
