/*
 * Checks typed numeric input against a NumberRule and returns either the parsed Decimal or a
 * readable refusal. The checks run in a fixed order and the first one that fails supplies the
 * message: shape, fraction length, whole-part length, parse, then sign. Lengths are measured after
 * dropping leading zeros of the whole part and trailing zeros of the fraction, so these zeros
 * never cause a refusal.
 */
#include "data/number_rule.h"

#include "data/number_text.h"

#include <QLocale>
#include <QRegularExpression>

NumberRule quantityRule(const QString& name) { return {name, NumberRule::AboveZero, 6, 15, {}}; }

NumberRule priceRule(const QString& name) { return {name, NumberRule::ZeroOrAbove, 4, 11, {}}; }

namespace {

CheckedNumber refused(const QString& text) { return {std::nullopt, text}; }

QString notANumberText(const NumberRule& rule)
{
    if (!rule.notANumber.isEmpty()) return rule.notANumber;
    // The example number goes through numberText, so the message shows it with the decimal
    // separator the rest of the client uses.
    return QStringLiteral("%1: введите число цифрами, например %2")
        .arg(rule.name, numberText(Decimal::parse("12.5").value()));
}

}  // namespace

CheckedNumber checkNumber(const QString& text, const NumberRule& rule)
{
    // Sign, whole digits, one separator, fraction digits; nothing else (no exponent).
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]*)(?:[.,]([0-9]*))?$"));
    QString plain = text.trimmed();
    // The locale's separator becomes "."; the pattern also accepts "," either way.
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    const QRegularExpressionMatch match = plainNumber.match(plain);
    // A lone sign or separator such as "-" or "," fills neither group and is refused as not a
    // number.
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return refused(notANumberText(rule));

    // Leading zeros of the whole part and trailing zeros of the fraction change no value.
    QString whole = match.captured(1);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    QString fraction = match.captured(2);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (fraction.size() > rule.decimals)
        return refused(rule.decimals == 0
                           ? QStringLiteral("%1: введите целое число").arg(rule.name)
                           : QStringLiteral("%1: не более %2 знаков после запятой").arg(rule.name).arg(rule.decimals));
    if (whole.size() > rule.wholeDigits)
        return refused(QStringLiteral("%1: слишком большое число, не более %2 цифр до запятой")
                           .arg(rule.name)
                           .arg(rule.wholeDigits));

    const std::optional<Decimal> value = parseNumberText(plain);
    if (!value) return refused(notANumberText(rule));
    const Decimal zero;
    // AboveZero refuses zero itself; ZeroOrAbove below refuses only negatives.
    if (rule.sign == NumberRule::AboveZero && *value <= zero)
        return refused(QStringLiteral("%1: введите число больше нуля").arg(rule.name));
    if (rule.sign == NumberRule::ZeroOrAbove && *value < zero)
        return refused(QStringLiteral("%1: введите число не меньше нуля").arg(rule.name));
    return {value, {}};
}
