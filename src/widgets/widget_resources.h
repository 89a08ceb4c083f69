#pragma once

// Registers the resources compiled into the widgets library (the window icon ":/Icon_1").
// A static library's resources stay unlinked until something calls this; it is safe to call
// more than once.
void initWidgetResources();
