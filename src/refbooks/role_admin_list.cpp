/*
 * Read-only list of roles for administration, sharing the role columns and the role dataset with
 * TForm32. No filter column is set, so its filter box filters nothing.
 */
#include "refbooks/role_admin_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/role_list.h"

TForm35::TForm35(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm35");
    setWindowTitle(QStringLiteral("Роли"));
    ListLayout layout;
    layout.columns = roleColumns();
    layout.table = QStringLiteral("adm_role.roles");
    buildList(forms().DataModule6->role, layout);
    Button1 = addButton;
    Button3 = deleteButton;
}
