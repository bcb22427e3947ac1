// Measures the program's start-up: the time from process start to the main
// dialog being first exposed, with the splash's count-down or without it, and the
// peak resident memory then. Not a test: app/measure-startup runs it under Xvfb.
//
//   vesk310_startup_probe [--no-countdown]
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/Startup.h"
#include "app/bare/StartupClock.h"
#include "dialog/CountDown.h"
#include "forms/MainV310.h"
#include "failures/FloatEnvironment.h"

namespace {

class FirstExpose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && vesk::PagesDlg &&
            watched == vesk::PagesDlg->windowHandle() &&
            vesk::PagesDlg->windowHandle()->isExposed()) {
            done_ = true;
            vesk310_first_expose();
            const std::string line =
                vesk::measure::ExposedLine(vesk::measure::MsSinceProcessStart());
            QTimer::singleShot(0, [line] {
                std::printf("%s\n", line.c_str());
                vesk::PagesDlg->close();
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    vesk::SetStartupFloatEnvironment();
    const bool countdown = !(argc > 1 && std::strcmp(argv[1], "--no-countdown") == 0);
    vesk::TApplication application(argc, argv);
    FirstExpose probe;
    application.installEventFilter(&probe);
    vesk::PagesDlgOptions options;
    options.splashWait = [countdown] {
        if (countdown) vesk::CountDown(vesk::kSplashSteps);
    };
    return vesk::RunProgram(application, options);
}
