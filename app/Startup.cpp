#include "app/Startup.h"

#include <QWidget>
#include <memory>

#include "app/Application.h"
#include "app/ErrorHandler.h"
#include "app/LastResort.h"
#include "dialog/DialogBehaviour.h"
#include "forms/AbutV310.h"
#include "textconv/ErrorText.h"
#include "userlocale/DayAbbreviations.h"
#include "userlocale/NumberFormat.h"

namespace vesk {
namespace {

// The steps of start-up and shut-down with the Qt forms.
class QtProgram : public dialog::ProgramSteps {
  public:
    QtProgram(TApplication& application, PagesDlgOptions options)
        : application_(application), options_(std::move(options)) {}

    void ReadLocaleSettings() override {
        ReadNumberFormatFromLocale();
        ReadDayAbbreviations();
    }
    void SetTitle(const std::string& title) override {
        // The title captions the error boxes. The window system has no
        // taskbar text apart from the window's caption, which stays the dialog's.
        SetApplicationTitle(QString::fromStdString(title));
    }
    void CreateMainDialog() override { dialog_ = std::make_unique<TPagesDlg>(std::move(options_)); }
    void CreateAboutBox() override {
        about_ = std::make_unique<TAboutBox>();
        AboutBox = about_.get();
    }
    void RunLoop() override {
        // Shows the dialog, destroys the released splash, then takes one event
        // at a time, sleeping while there is none, until the dialog closes.
        ran_ = true;
        dialog_->show();
        application_.exec();
    }
    void DestroyForms() noexcept override {
        if (ran_) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isWindow() && window->isVisible()) window->hide();
        } else {
            PagesDlg = nullptr;
        }
        AboutBox = nullptr;
        about_.reset();
        dialog_.reset();
    }
    void ShowLastResort(const dialog::EscapedFailure& failure) noexcept override {
        LastResortHandler(failure.className, failure.message);
    }

  private:
    TApplication& application_;
    PagesDlgOptions options_;
    std::unique_ptr<TPagesDlg> dialog_;
    std::unique_ptr<TAboutBox> about_;
    bool ran_ = false;
};

}  // namespace

int RunProgram(TApplication& application, PagesDlgOptions options) {
    QtProgram program(application, std::move(options));
    return dialog::RunProgram(program);
}

}  // namespace vesk
