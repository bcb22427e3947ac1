// The yardstick for the desktop program's start-up: a bare Qt window, built
// the way the program builds its dialog but with Qt's defaults, either with one
// label or with a tab widget of four pages and 60 controls (labels, edit
// fields, buttons). With --japanese, the controls carry short Japanese texts
// in the IPA P Gothic face and one button in IPA P Mincho, as the program's
// do: the same font files are read before the first paint. Prints when its
// window is first exposed and the peak memory then, and closes. Run by
// app/measure-startup; not a test.
//
//   vesk310_bare_window [--controls | --japanese]
#include <QApplication>
#include <QFont>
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

// 4 pages of 15 controls: 6 labels, 6 edit fields, 3 buttons; in Japanese,
// the first page's third button in IPA P Mincho.
void AddControls(QWidget& window, bool japanese) {
    const auto text = [japanese](const char* latin, const char* kana, int n) {
        return QString::fromUtf8(japanese ? kana : latin) + QString::number(n);
    };
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(10, 10, 411, 260);
    for (int page = 0; page < 4; ++page) {
        auto* sheet = new QWidget(tabs);
        tabs->addTab(sheet, text("Page ", "曜日計算　", page + 1));
        for (int row = 0; row < 6; ++row) {
            auto* label = new QLabel(text("Label ", "西暦年月日数", row), sheet);
            label->setGeometry(10, 10 + row * 30, 60, 16);
            auto* edit = new QLineEdit(QStringLiteral("2001"), sheet);
            edit->setGeometry(80, 6 + row * 30, 100, 24);
        }
        for (int button = 0; button < 3; ++button) {
            auto* push = new QPushButton(text("Button ", "バージョン情報", button), sheet);
            push->setGeometry(200, 10 + button * 35, 100, 27);
            if (japanese && page == 0 && button == 2) {
                QFont mincho(QStringLiteral("IPAPMincho"));
                mincho.setPixelSize(13);
                push->setFont(mincho);
            }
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
    const bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    const bool controls = japanese || (argc > 1 && std::strcmp(argv[1], "--controls") == 0);
    QApplication application(argc, argv);
    if (japanese) {
        QFont gothic(QStringLiteral("IPAPGothic"));
        gothic.setPixelSize(12);
        QApplication::setFont(gothic);
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(431, 325);
    if (controls) {
        AddControls(window, japanese);
    } else {
        (new QLabel(QStringLiteral("Label"), &window))->move(10, 10);
    }
    FirstExpose probe(window);
    application.installEventFilter(&probe);
    window.show();
    return application.exec();
}
