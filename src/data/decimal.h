#pragma once

#include <QString>
#include <optional>

// An exact decimal of up to 28 digits with 6 after the point: the form in which the client
// reads money and numeric columns. Arithmetic and comparison are exact; text and double
// access are conversions at the edges.
class Decimal {
public:
    static constexpr int Scale = 6;

    Decimal() = default;
    static Decimal fromInt(long long value);
    // Accepts "-12.5", "12,5", "  3 ", "1e3" is rejected. Digits past the sixth decimal are
    // rounded half to even. Returns nullopt for text that is not a number or is too large.
    static std::optional<Decimal> parse(const QString& text);
    static std::optional<Decimal> parse(const char* text);
    static Decimal fromDouble(double value);

    // Plain text with "." as the separator and without trailing fraction zeros ("12.5", "3").
    QString toString() const;
    // Fixed number of decimals, rounded half to even ("12.50" for decimals 2).
    QString toString(int decimals) const;
    double toDouble() const;
    long long toInt64() const;  // truncates toward zero

    // Rounds to n decimals (0..6), halves to the even neighbour.
    Decimal rounded(int decimals) const;

    bool isZero() const { return units_ == 0; }

    friend Decimal operator+(Decimal a, Decimal b) { return Decimal(a.units_ + b.units_); }
    friend Decimal operator-(Decimal a, Decimal b) { return Decimal(a.units_ - b.units_); }
    Decimal operator-() const { return Decimal(-units_); }
    // Product rounded half to even at the sixth decimal.
    friend Decimal operator*(Decimal a, Decimal b);
    friend auto operator<=>(const Decimal& a, const Decimal& b) = default;
    friend bool operator==(const Decimal& a, const Decimal& b) = default;

private:
    explicit Decimal(__int128 units) : units_(units) {}
    __int128 units_ = 0;  // value * 10^Scale
};
