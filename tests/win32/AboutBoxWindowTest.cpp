// The about box's window as the system sees it: its class carries the
// program's icon (the one of the program's resources), as the dialog's does,
// in both sizes.

#include <gtest/gtest.h>
#include <windows.h>

#include "win32/AboutBox.h"
#include "win32/Controls.h"
#include "win32/MainDialog.h"

namespace vesk::win32 {
namespace {

TEST(AboutBoxWindowTest, ClassCarriesTheProgramIconAsTheDialogsDoes) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterContainerClass(instance);
    AboutBox::Register(instance);
    MainDialog::Register(instance);
    AboutBox box(instance, nullptr, false);
    WNDCLASSEXW dialog{};
    dialog.cbSize = sizeof dialog;
    ASSERT_TRUE(GetClassInfoExW(instance, MainDialog::kClassName, &dialog));
    ASSERT_NE(dialog.hIcon, nullptr) << "the test program carries the program's icon";
    for (int index : {GCLP_HICON, GCLP_HICONSM}) {
        SCOPED_TRACE(index == GCLP_HICON ? "large icon" : "small icon");
        EXPECT_NE(GetClassLongPtrW(box.Window(), index), 0);
    }
    // The same resource: LoadIcon hands out one shared handle for it.
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(box.Window(), GCLP_HICON)), dialog.hIcon);
}

}  // namespace
}  // namespace vesk::win32
