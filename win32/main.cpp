// vesk310.exe: the desktop program on Windows.

#include "win32/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return vesk::win32::RunWindowsProgram(instance);
}
