/*
 * Implements the two-phase server wait. Up to the delay it blocks in a plain poll(); past it, when
 * a presenter is installed, it shows the presenter and runs a local QEventLoop that a
 * QSocketNotifier and a deadline timer quit. File-scope state holds the installed presenter and a
 * count of live waits, which the constructor and destructor keep balanced. A cancel from the
 * presenter's callback sets a flag and quits the running loop, and the next check reports
 * Cancelled once.
 */
#include "data/server_wait.h"

#include "data/wait_presenter.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace {
WaitPresenter* currentPresenter = nullptr;
// A count rather than a flag, so overlapping waits keep serverWaitInProgress() true until the last
// of them is destroyed.
int waitsInProgress = 0;
}  // namespace

bool serverWaitInProgress() { return waitsInProgress > 0; }

WaitPresenter* waitPresenter() { return currentPresenter; }

WaitPresenter* setWaitPresenter(WaitPresenter* presenter)
{
    WaitPresenter* previous = currentPresenter;
    currentPresenter = presenter;
    return previous;
}

ServerWait::ServerWait(int delayMs) : delayMs_(delayMs)
{
    started_.start();
    ++waitsInProgress;
}

ServerWait::~ServerWait()
{
    --waitsInProgress;
    // end() is called only after begin() was, so the presenter always sees them paired.
    if (shown_ && currentPresenter) currentPresenter->end();
}

bool ServerWait::pollFor(int socket, bool forWrite, int timeoutMs) const
{
#ifdef _WIN32
    WSAPOLLFD fd{static_cast<SOCKET>(socket), static_cast<SHORT>(forWrite ? POLLWRNORM : POLLRDNORM), 0};
    // WSAPoll returns a positive count when ready, 0 on timeout and SOCKET_ERROR on failure;
    // anything but 0 counts as ready.
    return WSAPoll(&fd, 1, timeoutMs) != 0;
#else
    pollfd fd{socket, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    int n;
    // A signal interrupting poll() restarts it instead of being taken for an error.
    do n = ::poll(&fd, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    // An error on the socket counts as ready: libpq then reports the broken connection.
    return n != 0;
#endif
}

ServerWait::Outcome ServerWait::waitFor(int socket, bool forWrite, QDeadlineTimer deadline)
{
    if (socket < 0) return Outcome::Ready;   // libpq has nothing to wait on; it reports why
    if (!shown_) {
        // Example: a delay of 500 ms with 120 ms already gone polls for at most 380 ms, or less if
        // the deadline is nearer. Once the delay has passed it polls for 0 ms.
        const qint64 untilBox = qMax<qint64>(0, delayMs_ - started_.elapsed());
        const qint64 untilDeadline = deadline.isForever() ? untilBox : qMin(untilBox, deadline.remainingTime());
        if (pollFor(socket, forWrite, static_cast<int>(untilDeadline))) return Outcome::Ready;
        // The delay passed without the socket becoming ready. If the deadline has gone too, the
        // wait ends without ever showing the box.
        if (deadline.hasExpired()) return Outcome::TimedOut;
        if (!currentPresenter) {
            // Nobody to show the wait to: wait silently up to the deadline.
            const bool ready = pollFor(socket, forWrite, deadline.isForever() ? -1 : int(deadline.remainingTime()));
            return ready ? Outcome::Ready : Outcome::TimedOut;
        }
        shown_ = true;
        // shown_ is set first, so later calls on this object go straight to the event loop. The
        // callback captures this, which stays valid until the destructor calls end().
        currentPresenter->begin([this] { cancelPressed(); });
    }
    return waitInEventLoop(socket, forWrite, deadline);
}

ServerWait::Outcome ServerWait::waitInEventLoop(int socket, bool forWrite, QDeadlineTimer deadline)
{
    // A cancel pressed between two waits of the same statement is reported at the start of the
    // next wait.
    if (cancelPending_ && !cancelReported_) {
        cancelReported_ = true;
        return Outcome::Cancelled;
    }
    if (pollFor(socket, forWrite, 0)) return Outcome::Ready;
    QEventLoop loop;
    QSocketNotifier notifier(static_cast<qintptr>(socket),
                             forWrite ? QSocketNotifier::Write : QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&loop] { loop.quit(); });
    QTimer limit;
    limit.setSingleShot(true);
    if (!deadline.isForever()) {
        QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.quit(); });
        // The remaining time is clamped to 0, so an already expired deadline quits the loop on its
        // first pass.
        limit.start(static_cast<int>(qMax<qint64>(0, deadline.remainingTime())));
    }
    // loop_ lets cancelPressed() quit this loop. It is cleared afterwards, so a later cancel only
    // sets the flag.
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    if (cancelPending_ && !cancelReported_) {
        cancelReported_ = true;
        return Outcome::Cancelled;
    }
    if (pollFor(socket, forWrite, 0)) return Outcome::Ready;
    // A loop that ended without the socket being ready and before the deadline still counts as
    // Ready; only an expired deadline gives TimedOut.
    return deadline.hasExpired() ? Outcome::TimedOut : Outcome::Ready;
}

void ServerWait::cancelPressed()
{
    cancelPending_ = true;
    if (loop_) loop_->quit();
}
