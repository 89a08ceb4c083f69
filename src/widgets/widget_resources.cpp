#include "widgets/widget_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerWidgetResources() { Q_INIT_RESOURCE(widgets); }

void initWidgetResources()
{
    static const bool done = (registerWidgetResources(), true);
    (void)done;
}
