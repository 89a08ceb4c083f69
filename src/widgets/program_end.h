#pragma once

#include <functional>
#include <optional>

// The one way the client ends itself: every modal window closes and the event loop returns
// with the status. Test seam: a handler installed with setProgramEndHandler receives the
// request instead.
// The request is kept: one made before the program's event loop runs (the version check at
// start) ends the program as soon as the start returns (programEndRequested).
void requestProgramEnd(int status = 0);
std::optional<int> programEndRequested();
std::function<void(int)> setProgramEndHandler(std::function<void(int)> handler);
