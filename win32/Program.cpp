// The desktop program on Windows: start-up, the run loop and shut-down in the
// order of dialog::RunProgram, with the Win32 dialog as its front-end.

#include "win32/Program.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <objbase.h>

#include <cstdint>
#include <string>

#include "dialog/CountDown.h"
#include "dialog/DialogBehaviour.h"
#include "userlocale/DayAbbreviations.h"
#include "textconv/ErrorText.h"
#include "failures/FloatEnvironment.h"
#include "userlocale/NumberFormat.h"
#include "win32/AboutBox.h"
#include "win32/ApplicationWindow.h"
#include "win32/Controls.h"
#include "win32/MainDialog.h"
#include "win32/MonthGrid.h"
#include "win32/Wide.h"

namespace vesk::win32 {
namespace {

void SplashCountDown() { CountDown(kSplashSteps); }

// The file name (without folder) of the program and the offset of this code in it.
void LocateStartupCode(std::string& module, std::uint32_t& offset) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    module = Narrow(name);
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    const auto address = reinterpret_cast<std::uintptr_t>(&LocateStartupCode);
    offset = static_cast<std::uint32_t>(address - base);
}

class WindowsProgram : public dialog::ProgramSteps {
  public:
    WindowsProgram(HINSTANCE instance, bool refuseTimer) {
        program_.instance = instance;
        program_.refuseTimer = refuseTimer;
    }

    void ReadLocaleSettings() override {
        program_.splashWait = SplashCountDown;
        ReadNumberFormatFromLocale();
        ReadDayAbbreviations();
    }
    void SetTitle(const std::string& title) override {
        // The application window carries the title on the taskbar button;
        // the error boxes that it owns take it from dialog::ReportFailure.
        program_.application = std::make_unique<ApplicationWindow>(program_.instance, title);
    }
    void CreateMainDialog() override { dialog_ = std::make_unique<MainDialog>(program_); }
    void CreateAboutBox() override {
        program_.about = std::make_unique<AboutBox>(program_.instance, dialog_->Window(), false);
        program_.aboutBox = program_.about.get();
    }
    void RunLoop() override {
        dialog_->Show();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (dialog_->PressFocusedButton(message)) continue;
            if (dialog_->SwitchPageByKey(message)) continue;
            if (IsDialogMessageW(dialog_->Window(), &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void DestroyForms() noexcept override {
        program_.aboutBox = nullptr;
        program_.about.reset();
        dialog_.reset();
        program_.splash.reset();
        program_.application.reset();
    }
    void ShowLastResort(const dialog::EscapedFailure& failure) noexcept override {
        try {
            std::string module;
            std::uint32_t offset = 0;
            LocateStartupCode(module, offset);
            const std::string text =
                LastResortText(failure.className, module, offset, failure.message);
            MessageBoxW(nullptr, Widen(text).c_str(), Widen(kLastResortCaption).c_str(),
                        MB_OK | MB_ICONERROR | MB_TASKMODAL);
        } catch (...) {
            // Nothing more can be shown; the process ends all the same.
        }
    }

  private:
    Program program_;
    std::unique_ptr<MainDialog> dialog_;
};

void RegisterClasses(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    RegisterContainerClass(instance);
    MonthGrid::Register(instance);
    ApplicationWindow::Register(instance);
    AboutBox::Register(instance);
    MainDialog::Register(instance);
}

}  // namespace

int RunWindowsProgram(HINSTANCE instance, bool refuseTimer) {
    SetStartupFloatEnvironment();
    // COM on the user-interface thread: the month grid hands screen readers
    // its accessible object through it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RegisterClasses(instance);
    WindowsProgram program(instance, refuseTimer);
    const int code = dialog::RunProgram(program);
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}

}  // namespace vesk::win32
