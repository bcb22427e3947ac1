#include "batch/StopSignals.h"

#include <atomic>
#include <cerrno>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace vesk::batch {
namespace {

// The one state a signal handler can reach: the signal and the pipe it wakes.
std::atomic<int> g_stopSignal{0};

#if !defined(_WIN32)
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler sets the flag");

int g_wakeWrite = -1;  // the write end of the pipe that wakes a waiting poll

extern "C" void OnStopSignal(int signal) {
    const int saved = errno;
    g_stopSignal.store(signal, std::memory_order_relaxed);
    if (g_wakeWrite >= 0) {
        [[maybe_unused]] const auto written = ::write(g_wakeWrite, "", 1);
    }
    errno = saved;
}

// A pipe whose ends lie above the standard streams, even when one of them is
// closed, and never block; false when there is none.
bool WakePipe(int (&fds)[2]) {
    if (::pipe(fds) != 0) return false;
    for (int& fd : fds) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = moved;
        if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    if (fds[0] >= 0 && fds[1] >= 0) return true;
    for (const int fd : fds) {
        if (fd >= 0) ::close(fd);
    }
    return false;
}
#endif

}  // namespace

int StopSignal() { return g_stopSignal.load(std::memory_order_relaxed); }

#if !defined(_WIN32)
StopSignals::StopSignals() {
    g_stopSignal.store(0);
    if (int fds[2]; WakePipe(fds)) {
        wakeRead_ = fds[0];
        g_wakeWrite = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;  // no SA_RESTART: a blocking read returns
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        ::sigaction(kStopSignals[i], nullptr, &saved_[i]);
        if (saved_[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &saved_[i], nullptr);
    if (wakeRead_ >= 0) {
        ::close(wakeRead_);
        ::close(g_wakeWrite);
        g_wakeWrite = -1;
    }
}

SignalsBlocked::SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

SignalsBlocked::~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

Wait WaitFor(int fd, short events, int wakeFd) {
    for (;;) {
        if (StopSignal() != 0) return Wait::kStopped;
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int count = ::poll(fds, wakeFd >= 0 ? 2 : 1, -1);
        if (count < 0 && errno != EINTR)
            return Wait::kReady;  // the read or write tells what is wrong
        if (StopSignal() != 0) return Wait::kStopped;
        if (count > 0) return Wait::kReady;
    }
}

bool InputWaiting(int fd) {
    pollfd check = {fd, POLLIN, 0};
    return ::poll(&check, 1, 0) != 0;
}
#else
StopSignals::StopSignals() { g_stopSignal.store(0); }
#endif

}  // namespace vesk::batch
