/*
 * Turns a DbError into the Russian text of the error box. dbErrorText picks the sentence by
 * SQLSTATE, testing exact codes before the class prefixes they belong to. For reference, null and
 * unique errors, the helpers find the column, either from the error or from the constraint's name,
 * and name it through fieldLabel. dbErrorDetail offers the server's text only when the chosen
 * sentence differs from it.
 */
#include "widgets/db_error_text.h"

#include "data/db_error.h"
#include "widgets/field_labels.h"

#include <QRegularExpression>

namespace {

// Closing sentence shared by the conflict and cancellation texts.
const QString kRepeat = QStringLiteral("Повторите действие.");

// Default constraint names are "<table>_<columns>_fkey" and "<table>_<columns>_key": the
// column of a one-column constraint is read back from its name.
QString columnOfConstraint(const DbError& error)
{
    const QString name = error.constraint();
    const QString prefix = error.table() + '_';
    // With no table the prefix would be only "_", so such errors yield no column; so do names that
    // belong to another table.
    if (error.table().isEmpty() || !name.startsWith(prefix)) return {};
    for (const char* suffix : {"_fkey", "_key"}) {
        // Worked example: for table "orders" and constraint "orders_store_id_fkey", the prefix has
        // 7 characters, the name 20 and the suffix 5. mid(7, 20 - 7 - 5 = 8) then gives
        // "store_id".
        if (name.endsWith(QLatin1String(suffix)))
            return name.mid(prefix.size(), name.size() - prefix.size() - int(qstrlen(suffix)));
    }
    return {};
}

QString labelOf(const DbError& error)
{
    // A column the server names wins. Otherwise the column is read back from the constraint's
    // name, and an empty result makes fieldLabel return empty.
    const QString column = error.column().isEmpty() ? columnOfConstraint(error) : error.column();
    return fieldLabel(error.schema(), error.table(), column);
}

QString missingReference(const DbError& error)
{
    // A 23503 raised by a delete means other rows still refer to this one, so no field is named.
    if (error.fromDelete()) return QStringLiteral("Запись используется в других документах, удалить её нельзя.");
    const QString label = labelOf(error);
    const QString what = label.isEmpty()
        ? QStringLiteral("Не выбрано значение из справочника (или его удалил другой пользователь).")
        : QStringLiteral("Не выбрано: %1.").arg(label);
    return what + QStringLiteral(" Выберите значение из списка и повторите запись.");
}

QString requiredValue(const DbError& error)
{
    const QString label = labelOf(error);
    if (label.isEmpty()) return QStringLiteral("Не заполнено обязательное поле. Заполните его и повторите запись.");
    return QStringLiteral("Не заполнено: %1. Заполните поле и повторите запись.").arg(label);
}

// The server names no column for a too long text; the length is the figure of the column's
// type, "character varying(254)", which the server's text quotes in every language.
QString tooLongText(const DbError& error)
{
    // Static, so the pattern is built once. The first parenthesised number in the message is
    // taken: "character varying(254)" gives 254.
    static const QRegularExpression typeLength(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = typeLength.match(error.message());
    if (!m.hasMatch()) return QStringLiteral("Текст длиннее, чем допускает поле. Сократите его и повторите запись.");
    return QStringLiteral("Текст длиннее %1 знаков. Сократите его и повторите запись.").arg(m.captured(1));
}

QString duplicate(const DbError& error)
{
    const QString label = labelOf(error);
    if (label.isEmpty()) return QStringLiteral("Такая запись уже есть. Измените значение и повторите запись.");
    return QStringLiteral("Такая запись уже есть: повторяется «%1». Измените значение и повторите запись.").arg(label);
}

}  // namespace

QString dbErrorText(const DbError& error, const QString& window)
{
    const QString state = error.sqlState();
    // The client's own messages carry no SQLSTATE; the database's routines write Russian.
    if (state.isEmpty() || error.raisedByRoutine() || state == QLatin1String("P0001")) return error.message();
    if (state == QLatin1String("23503")) return missingReference(error);
    if (state == QLatin1String("23502")) return requiredValue(error);
    if (state == QLatin1String("22001")) return tooLongText(error);
    if (state == QLatin1String("23505")) return duplicate(error);
    if (state == QLatin1String("22P02"))
        return QStringLiteral("Неверно записано число. Исправьте значение и повторите действие.");
    if (state == QLatin1String("22007") || state == QLatin1String("22008"))
        return QStringLiteral("Неверно записана дата. Исправьте значение и повторите действие.");
    if (state == QLatin1String("22003"))
        return QStringLiteral("Число слишком велико для этого поля. Исправьте значение и повторите действие.");
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return QStringLiteral("Действие не выполнено: другой пользователь в это время менял те же данные. ") + kRepeat;
    // The caption is inserted only when a window was given, as " в окне «caption»". Otherwise
    // nothing stands before the period.
    if (state == QLatin1String("42501"))
        return QStringLiteral("Недостаточно прав: сервер не разрешил вам это действие%1. "
                              "Если оно нужно вам по работе, обратитесь к администратору.")
            .arg(window.isEmpty() ? QString() : QStringLiteral(" в окне «%1»").arg(window));
    // A connect that failed or timed out stored nothing yet: it asks to check the way there.
    if (state == QLatin1String("08001"))
        return QStringLiteral("Не удалось подключиться к серверу. Проверьте сеть и настройки подключения, затем повторите.");
    // Any other connection-class code means the link failed. 08001 was already answered above.
    if (state.startsWith(QLatin1String("08")))
        return QStringLiteral("Нет связи с сервером. Данные не сохранены, повторите действие.");
    if (state == QLatin1String("55006"))
        return QStringLiteral("Предыдущий запрос ещё выполняется. Дождитесь его окончания и повторите действие.");
    if (state == QLatin1String("57014"))
        return QStringLiteral("Запрос отменён, данные не сохранены. ") + kRepeat;
    // Covers the shutdown codes such as 57P01. 57014 was matched exactly above.
    if (state.startsWith(QLatin1String("57P")))
        return QStringLiteral("Сервер остановлен или перезапускается. Данные не сохранены; повторите действие через минуту.");
    if (state == QLatin1String("28P01") || state == QLatin1String("28000"))
        return QStringLiteral("Сервер не принял имя пользователя или пароль. Проверьте их и войдите снова.");
    if (state == QLatin1String("3D000"))
        return QStringLiteral("На сервере нет такой базы данных. Проверьте настройки подключения или обратитесь к администратору.");
    if (state.startsWith(QLatin1String("53")))
        return QStringLiteral("Серверу не хватает ресурсов. Повторите действие позже; если ошибка повторится, сообщите администратору.");
    // The class tests come last and catch only the codes not matched above. For example, 22012
    // gets this generic sentence, while 22P02 was answered earlier.
    if (state.startsWith(QLatin1String("22")))
        return QStringLiteral("Неверно записано значение. Исправьте его и повторите действие.");
    if (state.startsWith(QLatin1String("23")))
        return QStringLiteral("Запись противоречит правилам базы данных. Исправьте значения и повторите запись.");
    return QStringLiteral("Сервер не выполнил действие. Повторите его; если ошибка повторится, покажите администратору подробности.");
}

QString dbErrorDetail(const DbError& error)
{
    // Texts passed through unchanged equal the message, so their detail is empty. A rewritten
    // sentence carries the server's text as its detail.
    const QString text = dbErrorText(error);
    return text == error.message() ? QString() : error.message();
}
