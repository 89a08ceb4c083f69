#include "widgets/program_end.h"

#include <QCoreApplication>

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> instance;
    return instance;
}

std::optional<int>& requested()
{
    static std::optional<int> status;
    return status;
}
}  // namespace

std::optional<int> programEndRequested() { return requested(); }

void requestProgramEnd(int status)
{
    requested() = status;
    if (handler()) {
        handler()(status);
        return;
    }
    // exit() leaves every running event loop, the nested ones of modal windows included.
    QCoreApplication::exit(status);
}

std::function<void(int)> setProgramEndHandler(std::function<void(int)> h)
{
    auto previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
