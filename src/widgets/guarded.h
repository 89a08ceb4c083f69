#pragma once

#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// Runs a handler so that a failure reaches the user and the window stays usable: a DbError
// shows the server's message in the error box, any other std::exception its text. Returns
// true when the handler ran to its end.
bool runGuarded(QWidget* parent, const std::function<void()>& handler);

// Wraps a handler for connect(): the result calls it through runGuarded. The handler takes
// either all the signal's arguments or none of them.
//   connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
template <class Fn>
auto guarded(QWidget* parent, Fn handler)
{
    return [parent, handler = std::move(handler)](auto&&... args) mutable -> void {
        runGuarded(parent, [&] {
            if constexpr (std::is_invocable_v<Fn&, decltype(args)...>)
                std::invoke(handler, std::forward<decltype(args)>(args)...);
            else
                std::invoke(handler);
        });
    };
}
