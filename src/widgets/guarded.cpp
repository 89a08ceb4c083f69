#include "widgets/guarded.h"

#include "data/db_error.h"
#include "data/server_wait.h"
#include "widgets/dialogs.h"

#include <QString>

bool runGuarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        // Refused because the connection waits on another statement: the user, held by the
        // modal wait box, did not ask for it (a timer, a window's activation); it runs again
        // on its next occasion.
        if (e.sqlState() == QLatin1String("55006") && serverWaitInProgress()) return false;
        Dialogs::dbError(parent, e);
    } catch (const std::exception& e) {
        Dialogs::error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
