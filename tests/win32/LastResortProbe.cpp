// The desktop program started as on a system without a timer left: the
// building of the dialog fails, the last-resort box is shown, and the
// process ends with exit code 1.

#include "win32/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return vesk::win32::RunWindowsProgram(instance, true);
}
