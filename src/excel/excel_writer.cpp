/*
 * Exports to .xlsx files written by the program itself. A single Writer keeps a work folder, left
 * on disk after exit, and the workbook being filled. ExcelOpen starts a one-sheet workbook named
 * Книга1, Книга2… in that folder, and ExcelWrite fills its cells. ExcelVisible(true) saves the
 * workbook and hands it to whatever opens .xlsx files, after which a new ExcelOpen is needed.
 * Failures show an error box and return -1, success returns 1.
 */
#include "excel/excel_writer.h"

#include "excel/workbook_handover.h"
#include "excel/xlsx_workbook.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

// One writer for the program: its folder is made by the first export and reused by the
// next ones; the workbook is the one being filled until it is shown.
struct Writer {
    QString base;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<XlsxWorkbook> workbook;
    int workbooksMade = 0;
};

Writer& writer()
{
    static Writer instance;
    return instance;
}

bool folderUsable(const Writer& w)
{
    // The folder is also checked on disk, so one removed since it was made is made again by the
    // next export.
    return w.folder && w.folder->isValid() && QDir(w.folder->path()).exists();
}

bool makeFolder(Writer& w)
{
    const QString base = w.base.isEmpty() ? QDir::tempPath() : w.base;
    // QTemporaryDir replaces the XXXXXX with random characters, so each run gets its own folder.
    auto folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("erp-client-XXXXXX")));
    if (!folder->isValid()) return false;
    // The spreadsheet program may read the file after this program has ended.
    folder->setAutoRemove(false);
    w.folder = std::move(folder);
    return true;
}

}  // namespace

std::unique_ptr<XlsxWorkbook> newWorkbook(const QStringList& sheetNames)
{
    Writer& w = writer();
    // A failure to make the folder shows this box and then, as the folder is still unusable, the
    // second box below.
    if (!folderUsable(w) && !makeFolder(w))
        Dialogs::error(nullptr, QStringLiteral("Невозможно открыть Microsoft Excel."));
    if (folderUsable(w)) {
        const QString path = QDir(w.folder->path())
                                 .filePath(QStringLiteral("Книга%1.xlsx").arg(w.workbooksMade + 1));
        if (XlsxWorkbook* workbook = XlsxWorkbook::create(path, sheetNames)) {
            ++w.workbooksMade;
            return std::unique_ptr<XlsxWorkbook>(workbook);
        }
    }
    Dialogs::error(nullptr, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
    return nullptr;
}

void showWorkbook(std::unique_ptr<XlsxWorkbook> workbook)
{
    if (!workbook) return;
    const QString path = QDir::toNativeSeparators(workbook->path());
    // save() returns an error text, empty on success.
    const QString failure = workbook->save();
    if (!failure.isEmpty())
        Dialogs::error(nullptr, QStringLiteral("Не удалось записать книгу %1:\n%2").arg(path, failure));
    else if (!openWorkbook(workbook->path()))
        Dialogs::information(nullptr, QStringLiteral("Экспорт"),
                             QStringLiteral("Не найдена программа, открывающая книги Excel.\n"
                                            "Книга сохранена в файле:\n%1")
                                 .arg(path));
}

int ExcelOpen(const QString& fileName)
{
    if (!fileName.isEmpty()) {
        // Existing workbooks are not opened: the same boxes as a failed new one.
        if (!folderUsable(writer()) && !makeFolder(writer()))
            Dialogs::error(nullptr, QStringLiteral("Невозможно открыть Microsoft Excel."));
        // Shown whether or not making the folder succeeded, so a named file always fails with -1.
        Dialogs::error(nullptr, QStringLiteral("Ошибка открытия файла Microsoft Excel."));
        return -1;
    }
    std::unique_ptr<XlsxWorkbook> workbook = newWorkbook({QStringLiteral("Лист1")});
    if (!workbook) return -1;
    // Replaces any workbook still being filled, which is dropped unsaved.
    writer().workbook = std::move(workbook);
    return 1;
}

int ExcelWrite(int sheet, int column, int row, const QString& text, int /*format*/)
{
    // Empty text writes nothing and succeeds, even for an invalid sheet number.
    if (text.isEmpty()) return 1;
    const QString where = QStringLiteral("Ошибка при записи: лист %1, столбец %2, строка %3")
                              .arg(sheet)
                              .arg(column)
                              .arg(row);
    XlsxWorkbook* workbook = writer().workbook.get();
    // Sheet numbers start at 1. Writing with no open workbook fails here too.
    if (!workbook || sheet < 1 || sheet > workbook->sheetCount()) {
        Dialogs::error(nullptr, QStringLiteral("Ошибочный номер листа Microsoft Excel"), where);
        return -1;
    }
    if (!workbook->writeText(sheet, column, row, text).isEmpty()) {
        Dialogs::error(nullptr, QStringLiteral("Ошибка Microsoft Excel"), where);
        return -1;
    }
    return 1;
}

int ExcelVisible(bool visible)
{
    Writer& w = writer();
    // Hiding, or showing when no workbook is open, does nothing and still returns 1.
    if (!visible || !w.workbook) return 1;
    // The workbook moves out of the Writer, so later writes fail until ExcelOpen starts a new one.
    showWorkbook(std::move(w.workbook));
    return 1;
}

QString setExcelWorkFolderBase(const QString& base)
{
    Writer& w = writer();
    const QString previous = w.base;
    w.base = base;
    // The next export makes a new folder under the new base. The old folder stays on disk because
    // auto-remove is off.
    w.folder.reset();
    return previous;
}
