// Typed numbers under their column's rule, and one way of showing numbers that follows the
// program's locale.
#include "data/number_rule.h"
#include "data/number_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Runs the body in a locale and restores the previous default.
struct InLocale {
    // Tests that checkNumber stores exactly what is typed in a price or quantity column, or
    // returns the Russian message that says what to change. It also tests that numberText and
    // parseNumberText follow the default QLocale. InLocale sets the default locale for the
    // lifetime of a scope and puts the earlier default back on destruction, so a test can switch
    // locale without affecting the tests after it.
    explicit InLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~InLocale() { QLocale::setDefault(previous); }
    // Default-constructed before the constructor body runs, so it captures the default in force
    // before setDefault replaces it.
    QLocale previous;
};

TEST(NumberRule, StoresExactlyWhatIsTypedOrSaysWhatToChange)
{
    // In the Russian locale the comma is the decimal separator, yet the point in " 2.5 " is
    // accepted too.
    const InLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    const NumberRule price = priceRule();
    const NumberRule quantity = quantityRule();
    // rule refers to price and quantity, which outlive the array. From the cases: price allows
    // four decimals, eleven integer digits and zero; quantity allows six decimals and fifteen
    // integer digits and must be above zero.
    struct Case {
        const char* typed;
        const NumberRule& rule;
        const char* stored;   // Decimal's text, or nullptr when refused
        QString error;
    } const cases[] = {
        {"2,5", quantity, "2.5", {}},
        {" 2.5 ", quantity, "2.5", {}},
        {"007", quantity, "7", {}},
        {"12,34560", price, "12.3456", {}},   // trailing zeros change nothing
        {"0", price, "0", {}},
        {"0,000001", quantity, "0.000001", {}},
        {"999999999999999", quantity, "999999999999999", {}},
        {"12,34567", price, nullptr, "Цена: не более 4 знаков после запятой"},
        {"0,0000001", quantity, nullptr, "Количество: не более 6 знаков после запятой"},
        {"123456789012", price, nullptr, "Цена: слишком большое число, не более 11 цифр до запятой"},
        {"1000000000000000", quantity, nullptr, "Количество: слишком большое число, не более 15 цифр до запятой"},
        {"0", quantity, nullptr, "Количество: введите число больше нуля"},
        {"-5", quantity, nullptr, "Количество: введите число больше нуля"},
        {"-0,01", price, nullptr, "Цена: введите число не меньше нуля"},
        {"abc", quantity, nullptr, "Количество: введите число цифрами, например 12,5"},
        {"1e20", quantity, nullptr, "Количество: введите число цифрами, например 12,5"},
        {"1,2.3", price, nullptr, "Цена: введите число цифрами, например 12,5"},
        {",", price, nullptr, "Цена: введите число цифрами, например 12,5"},
        {"", price, nullptr, "Цена: введите число цифрами, например 12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The text is passed with its spaces as typed. On success value holds the Decimal;
        // otherwise error holds the message checked below.
        const CheckedNumber checked = checkNumber(QString::fromUtf8(c.typed), c.rule);
        if (c.stored) {
            ASSERT_TRUE(checked.value.has_value()) << checked.error.toStdString();
            // Compared through Decimal's text, which drops leading and trailing zeros: "007" gives
            // "7", and "12,34560" gives "12.3456", within price's four decimals.
            EXPECT_EQ(checked.value->toString(), c.stored);
        } else {
            EXPECT_FALSE(checked.value.has_value());
            EXPECT_EQ(checked.error, c.error);
        }
    }
}

TEST(NumberText, FollowsTheLocaleTheProgramRunsIn)
{
    // Parsed from point notation whatever the locale; the dereference relies on the text parsing.
    const Decimal exact = *Decimal::parse("1234567.25");
    {
        const InLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
        // Neither locale inserts group separators: 1234567 is shown with no spaces or commas, only
        // the decimal separator changes.
        EXPECT_EQ(numberText(exact), "1234567,25");
        EXPECT_EQ(numberText(2.5), "2,5");
        EXPECT_EQ(numberText(1234567.125), "1234567,125");
        // Parsing takes a comma or a point in the Russian locale, and a comma still in English, at
        // 378.
        EXPECT_EQ(parseNumberText("2,5"), Decimal::parse("2.5"));
        EXPECT_EQ(parseNumberText("2.5"), Decimal::parse("2.5"));
    }
    // Not in a block of its own, so the earlier default is restored only when the test ends.
    const InLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(numberText(exact), "1234567.25");
    EXPECT_EQ(numberText(0.1), "0.1");
    EXPECT_EQ(parseNumberText("2,5"), Decimal::parse("2.5"));
}

}  // namespace
