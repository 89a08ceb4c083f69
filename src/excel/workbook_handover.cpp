/*
 * Hands a written workbook either to an installed opener function or, when none is set, to the
 * desktop's handler for local files.
 */
#include "excel/workbook_handover.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
WorkbookOpener& installedOpener()
{
    // A function-local static, so the opener exists on first use whatever the order of static
    // initialisation.
    static WorkbookOpener opener;
    return opener;
}
}  // namespace

WorkbookOpener setWorkbookOpener(WorkbookOpener opener)
{
    WorkbookOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

bool openWorkbook(const QString& path)
{
    if (installedOpener()) return installedOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
