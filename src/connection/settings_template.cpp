/*
 * Supplies the text of the first-run settings file and writes it once. The text is a fixed list of
 * the connection, login and show keys, each with its meaning. writeSettingsTemplateIfMissing
 * stores the text at the given path only when nothing exists there, writes it through QSaveFile,
 * and then limits the file's permissions to its owner.
 */
#include "connection/settings_template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString settingsTemplateText()
{
    // Every key line begins with «;». A file written from this text therefore changes no setting
    // until the administrator uncomments a key.
    return QStringLiteral(
        "; Настройки клиента erp-client на этом компьютере.\n"
        "; Строка, начинающаяся с «;», — комментарий. Чтобы задать значение, уберите «;» перед\n"
        "; ключом и впишите своё. Значение с «;» или «,» пишите в двойных кавычках.\n"
        "; Пароли в этот файл вписывает администратор; закройте файл от чужих глаз (chmod 600).\n"
        "\n"
        "[connection]\n"
        "; Сервер PostgreSQL: имя, адрес или папка сокета; пусто — локальный сокет. Основной сервер\n"
        "; и резервные — через запятую, порт после «:»: \"db1:5432,db2:5433\"; программа работает с\n"
        "; тем, что принимает запись.\n"
        ";server=\n"
        "; База данных завода.\n"
        ";database=tav_erp_dev\n"
        "; Порт сервера.\n"
        ";port=5432\n"
        "; Учётная запись подключения при запуске, до входа (проверка версии); пусто — как у libpq.\n"
        ";service_user=\n"
        ";service_password=\n"
        "; Защита соединения (TLS), значения libpq: disable, allow, prefer, require, verify-ca,\n"
        "; verify-full. require — только TLS; verify-ca и verify-full ещё проверяют сертификат\n"
        "; сервера по корневому сертификату.\n"
        ";sslmode=allow\n"
        "; Путь к корневому сертификату (для verify-ca, verify-full); пусто — как у libpq\n"
        "; (~/.postgresql/root.crt).\n"
        ";sslrootcert=\n"
        "; Сколько секунд ждать ответа сервера при подключении.\n"
        ";connect_timeout=10\n"
        "; Через сколько секунд тишины в сети проверять, жив ли сервер.\n"
        ";keepalive_idle=30\n"
        "; Через сколько миллисекунд долгий запрос показывает окно «Выполняется запрос…».\n"
        ";wait_box_delay_ms=500\n"
        "\n"
        "[login]\n"
        "; Код, который, набранный вместо пароля, входит как sys; пусто — функция выключена.\n"
        ";master_code=\n"
        "; Пароль sys для входа по коду.\n"
        ";sys_password=\n"
        "\n"
        "[show]\n"
        "; Показать пункты меню «Производство», «Табель по времени», «Отчеты», «Импорт».\n"
        ";hidden_menu_items=false\n"
        "; Показать кнопки действий журнала производства.\n"
        ";journal_actions=false\n"
        "; Показать кнопку «Excel» списка техпроцессов.\n"
        ";excel_button=false\n"
        "; Показать «Изменить» в строках заявки на производство.\n"
        ";request_line_change=false\n"
        "; Показать «Изменить» в строках приходного ордера.\n"
        ";receipt_line_change=false\n");
}

bool writeSettingsTemplateIfMissing(const QString& path)
{
    // An empty path means no file is wanted. An existing file, even an empty one, is left as it is
    // and false is returned.
    if (path.isEmpty() || QFileInfo::exists(path)) return false;
    // The result of mkpath is not checked; if the folder cannot be made, the open below fails and
    // false is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves
    // nothing at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(settingsTemplateText().toUtf8());
    // commit returns false when writing or renaming failed, and the temporary file is then
    // discarded.
    if (!file.commit()) return false;
    // The administrator will put passwords here: only the user may read it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}
