#pragma once
// Stop signals: SIGTERM, SIGINT and SIGHUP set a flag and wake the reader;
// the run stops at the next line boundary. On Windows a console's Ctrl+C ends
// the process as it always has.

#if !defined(_WIN32)
#include <signal.h>

#include <iterator>
#endif

namespace vesk::batch {

// The number of the stop signal that came during the run, or 0.
int StopSignal();

#if !defined(_WIN32)
inline constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Installs the handlers for the run and puts the previous ones back after
// it. A signal that was ignored when the run began stays ignored (nohup).
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The read end of the pipe that a stop signal writes to, or -1.
    int WakeFd() const { return wakeRead_; }

  private:
    int wakeRead_ = -1;
    struct sigaction saved_[std::size(kStopSignals)]{};
};

// Threads started inside keep the stop signals blocked, so that they reach
// the thread that reads and writes and interrupt its waits.
class SignalsBlocked {
  public:
    SignalsBlocked();
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t saved_;
};

enum class Wait { kReady, kStopped };

// Waits until `fd` is ready for `events` (poll's) or a stop signal arrives.
Wait WaitFor(int fd, short events, int wakeFd);

// True when a read of `fd` would not block: data, end of input or an error.
bool InputWaiting(int fd);
#else
class StopSignals {
  public:
    StopSignals();
    int WakeFd() const { return -1; }
};
class SignalsBlocked {};
#endif

}  // namespace vesk::batch
