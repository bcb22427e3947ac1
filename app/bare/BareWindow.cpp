// The yardstick for the desktop program's start-up: a bare Qt window, built
// the way the program builds its dialog but with Qt's defaults, either with one
// label or with a tab widget of four pages and 60 controls (labels, edit
// fields, buttons). Prints when its window is first exposed and the peak
// memory then, and closes. Run by app/measure-startup; not a test.
//
//   vesk310_bare_window [--controls]
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "app/bare/StartupClock.h"

namespace {

// 4 pages of 15 controls: 6 labels, 6 edit fields, 3 buttons.
void AddControls(QWidget& window) {
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 10, 411, 260);
    for (int page = 0; page < 4; ++page) {
        auto* sheet = new QWidget(tabs);
        tabs->addTab(sheet, QStringLiteral("Page %1").arg(page + 1));
        for (int row = 0; row < 6; ++row) {
            auto* label = new QLabel(QStringLiteral("Label %1").arg(row), sheet);
            label->setGeometry(10, 10 + row * 30, 60, 16);
            auto* edit = new QLineEdit(QStringLiteral("2001"), sheet);
            edit->setGeometry(80, 6 + row * 30, 100, 24);
        }
        for (int button = 0; button < 3; ++button) {
            auto* push = new QPushButton(QStringLiteral("Button %1").arg(button), sheet);
            push->setGeometry(200, 10 + button * 35, 100, 27);
        }
    }
}

class FirstExpose : public QObject {
public:
    explicit FirstExpose(QWidget& window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && watched == window_.windowHandle() &&
            window_.windowHandle()->isExposed()) {
            done_ = true;
            vesk310_first_expose();
            const std::string line =
                vesk::measure::ExposedLine(vesk::measure::MsSinceProcessStart());
            QTimer::singleShot(0, [this, line] {
                std::printf("%s\n", line.c_str());
                window_.close();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool controls = argc > 1 && std::strcmp(argv[1], "--controls") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(431, 325);
    if (controls) {
        AddControls(window);
    } else {
        (new QLabel(QStringLiteral("Label"), &window))->move(10, 10);
    }
    FirstExpose probe(window);
    application.installEventFilter(&probe);
    window.show();
    return application.exec();
}
