// Compiled on every build (see CMakeLists.txt), so that the stamp is the build's own.
#include "connection/build_stamp.h"

int thisBuildDate() { return buildDateFromText(__DATE__); }
int thisBuildTime() { return buildTimeFromText(__TIME__); }
