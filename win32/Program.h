#pragma once
// The desktop program on Windows as a whole: start-up (the floating-point
// environment, the locale's settings, the dialog with its splash, the lasting
// about box), the run loop, shut-down; the last-resort box for a failure that
// escapes start-up.

#include <windows.h>

namespace vesk::win32 {

// Returns the exit code: 0 after the dialog has been closed, 1 after the
// last-resort box. With refuseTimer, arming Timer1 fails as if the system had
// no timer left (for the tests of that road).
int RunWindowsProgram(HINSTANCE instance, bool refuseTimer = false);

}  // namespace vesk::win32
