#pragma once
// The main dialog on Windows: four pages over a tab control, the bottom strip,
// the one-second timer; the handlers are the shared ones of
// dialog/DialogBehaviour.h, this class is their view.

#include <memory>

#include "dialog/DialogView.h"
#include "win32/AboutBox.h"
#include "win32/ApplicationWindow.h"
#include "win32/Form.h"
#include "win32/MonthGrid.h"

namespace vesk::win32 {

// What the program shares with its dialog: the about box that Button4 shows
// (the splash during start-up, the lasting box afterwards).
struct Program {
    HINSTANCE instance = nullptr;
    std::unique_ptr<ApplicationWindow> application;  // owns the forms
    std::unique_ptr<AboutBox> splash;
    std::unique_ptr<AboutBox> about;
    AboutBox* aboutBox = nullptr;
    void (*splashWait)() = nullptr;
    bool refuseTimer = false;  // as if the system had no timer left
};

class MainDialog : public Form, public dialog::DialogView {
public:
    static void Register(HINSTANCE instance);
    static constexpr const wchar_t* kClassName = L"Vesk310PagesDlg";

    // Builds the dialog hidden from its layout, arms Timer1 and runs
    // FormCreate (whose failures are reported). Raises EReadError when the
    // timer is refused, std::runtime_error when a window is refused.
    explicit MainDialog(Program& program);
    ~MainDialog() override;

    // Shows the dialog in the show mode the program was started with.
    void Show();
    // Enter on a button that has the focus presses it, as the space bar
    // does. True when the message was taken so.
    bool PressFocusedButton(const MSG& message);
    // Ctrl+Tab and Ctrl+PgDn show the next page, Ctrl+Shift+Tab and Ctrl+PgUp
    // the one before, wrapping around, wherever the focus is in the dialog,
    // as in a property sheet. True when the message was taken so.
    bool SwitchPageByKey(const MSG& message);

    std::string Text(dialog::Field field) const override;
    void SetText(dialog::Field field, const std::string& text) override;
    TMonthModel& Calendar() override { return grid_; }
    void ShowSplash() override;
    void ShowAboutModal() override;
    void CloseDialog() override;
    void ShowError(const std::string& text, const std::string& caption) override;

protected:
    HWND ParentWindow(Parent parent) const override;
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void CreateTabControl();
    void CreateTooltip();
    void ArmTimer();
    void FitPages();
    void SelectPage(int index);
    void ShowPage(int index);
    HWND FirstTabStop(HWND page) const;
    void OnCommand(int row, int code);
    void OnSettingsChanged();
    void Paint(HDC dc);
    void DrawTab(const DRAWITEMSTRUCT& item);
    HWND FieldWindow(dialog::Field field) const;
    HWND OwnerWindow() const;

    Program& program_;
    HWND tabs_ = nullptr;
    HWND tooltip_ = nullptr;
    HICON catIcon_ = nullptr;
    MonthGrid grid_;
};

}  // namespace vesk::win32
