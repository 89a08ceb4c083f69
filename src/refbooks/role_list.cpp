/*
 * Read-only list of roles over the data module's role dataset, filtered by caption prefix.
 * roleColumns supplies the columns both role windows show.
 */
#include "refbooks/role_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"

QList<GridColumn> roleColumns()
{
    return {{QStringLiteral("Наименование"), "s_caption", 260},
            {QStringLiteral("Системное имя"), "s_name", 200}};
}

TForm32::TForm32(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm32");
    setWindowTitle(QStringLiteral("Роли"));
    ListLayout layout;
    layout.columns = roleColumns();
    layout.filterField = QStringLiteral("s_caption");
    layout.table = QStringLiteral("adm_role.roles");
    buildList(forms().DataModule6->role, layout);
}
