#include "widgets/guarded.h"

#include "data/db_error.h"
#include "widgets/dialogs.h"

#include <QString>

bool runGuarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        Dialogs::dbError(parent, e);
    } catch (const std::exception& e) {
        Dialogs::error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
