#pragma once

#include <functional>

// The one way the client ends itself: every modal window closes and the event loop returns
// with the status. Test seam: a handler installed with setProgramEndHandler receives the
// request instead.
void requestProgramEnd(int status = 0);
std::function<void(int)> setProgramEndHandler(std::function<void(int)> handler);
