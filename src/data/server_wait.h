#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>

class QEventLoop;

// A wait on the server is in progress (its local event loop may be running): whatever runs
// now was started by a timer or the window system, not by the user.
bool serverWaitInProgress();

// One wait of the client on its server socket: a statement or a connect. Up to the delay it
// blocks in poll(), as any short statement does; past it the wait presenter shows the wait
// and a local event loop keeps the program painting until the socket is ready, the deadline
// passes or the user cancels. The presenter's box is modal, so the user starts nothing else.
class ServerWait {
public:
    enum class Outcome { Ready, TimedOut, Cancelled };

    explicit ServerWait(int delayMs);
    ~ServerWait();   // ends the presenter's wait
    ServerWait(const ServerWait&) = delete;
    ServerWait& operator=(const ServerWait&) = delete;

    // Waits until the socket can be read (or written). A cancel is reported once; later
    // waits of the same statement go on until ready or the deadline.
    Outcome waitFor(int socket, bool forWrite, QDeadlineTimer deadline);

    bool shown() const { return shown_; }

private:
    bool pollFor(int socket, bool forWrite, int timeoutMs) const;
    Outcome waitInEventLoop(int socket, bool forWrite, QDeadlineTimer deadline);
    void cancelPressed();

    int delayMs_;
    QElapsedTimer started_;
    bool shown_ = false;
    bool cancelPending_ = false;
    bool cancelReported_ = false;
    QEventLoop* loop_ = nullptr;
};
