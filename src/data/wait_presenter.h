#pragma once

#include <functional>

// What the user sees of a long wait on the server. The data layer knows only this interface;
// the widgets show a modal box with "Отменить" (widgets/wait_box.h), tests drive their own.
class WaitPresenter {
public:
    virtual ~WaitPresenter() = default;
    // A statement or connect has lasted longer than the delay. `cancel` asks to stop it; it
    // stays valid until end().
    virtual void begin(const std::function<void()>& cancel) = 0;
    // The wait is over, whichever way.
    virtual void end() = 0;
};

// The presenter every connection uses (none: waits are silent and cannot be cancelled).
WaitPresenter* waitPresenter();
// Installs a presenter (nullptr removes it); returns the one it replaces.
WaitPresenter* setWaitPresenter(WaitPresenter* presenter);
