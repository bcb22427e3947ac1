// The application error handler as every event reaches it through the
// application object: shown failures, the silent EAbort, the mouse capture,
// the floating-point unit put back after a floating-point failure, and the
// forms' face and palette on the boxes whatever a platform theme sets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cfenv>

#include "GuiTestSupport.h"
#include "app/ErrorHandler.h"
#include "forms/Edit.h"
#include "textconv/Failures.h"

namespace vesk::test {
namespace {

// An object whose event handler fails with whatever it is given.
class Failing : public QObject {
public:
    std::function<void()> fail;
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) fail();
        return QObject::event(event);
    }
};

SeenBox Deliver(std::function<void()> fail) {
    Failing receiver;
    receiver.fail = std::move(fail);
    BoxCloser closer;
    QEvent event(QEvent::User);
    EXPECT_TRUE(QApplication::sendEvent(&receiver, &event));  // handled either way
    return closer.Box();
}

TEST(ErrorHandlerTest, AFailureEscapingAnEventIsShownWithTheApplicationTitle) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"japanese message gets a full stop", [] { throw EConvertError("'abc' は数値ではありません"); },
         "'abc' は数値ではありません."},
        {"message ending in a full stop", [] { throw Exception("done."); }, "done."},
        {"message ending in a blank", [] { throw Exception("blank "); }, "blank "},
        {"empty message", [] { throw Exception(""); }, ""},
        {"out of memory", [] { throw std::bad_alloc(); }, "メモリが足りません."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenBox box = Deliver(c.fail);
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.caption, QString::fromUtf8("  Zelmoro VESK_310"));
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        // Wide enough for a title bar to show the whole caption.
        EXPECT_GE(box.width, 300);
        // The forms' proportional Japanese face, whatever the desktop's default.
        EXPECT_EQ(box.textFace, QStringLiteral("IPAPGothic"));
        EXPECT_EQ(box.buttonFace, QStringLiteral("IPAPGothic"));
    }
}

TEST(ErrorHandlerTest, AnAbortShowsNothing) {
    bool reached = false;
    const SeenBox box = Deliver([&] {
        reached = true;
        throw EAbort("silent");
    });
    EXPECT_TRUE(reached);
    EXPECT_FALSE(box.seen);
}

TEST(ErrorHandlerTest, AFailureCancelsTheMouseCapture) {
    QWidget grabber;
    grabber.show();
    (void)QTest::qWaitForWindowExposed(&grabber);
    grabber.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &grabber);
    Deliver([] { throw EAbort(""); });
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(ErrorHandlerTest, AFloatingPointFailureLeavesTheStartupSettingsBehind) {
    constexpr int kFailureFlags = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
    int flagsWhileShown = -1;
    int roundingWhileShown = -1;
    Failing receiver;
    receiver.fail = [] {
        std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
        std::fesetround(FE_UPWARD);
        throw EOverflow();
    };
    ModalWatcher watcher([&](QWidget* modal) {
        flagsWhileShown = std::fetestexcept(kFailureFlags);
        roundingWhileShown = std::fegetround();
        modal->close();
    });
    QEvent event(QEvent::User);
    QApplication::sendEvent(&receiver, &event);
    ASSERT_TRUE(watcher.Fired());
    EXPECT_EQ(flagsWhileShown, 0);
    EXPECT_EQ(roundingWhileShown, FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(kFailureFlags), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// A platform theme (qt6ct, a desktop's own) puts its general font and its
// colours on the whole application after start-up, as qt6ct does once the
// event loop runs. The error box and the edit fields' menu keep the forms'
// proportional Gothic and light palette all the same.
TEST(ErrorHandlerTest, APlatformThemesFontAndPaletteDoNotReachTheBoxOrTheMenu) {
    const QFont before = QApplication::font();
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{before};
    QPalette dark;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(40, 40, 40));
    QApplication::setPalette(dark);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    QApplication::setFont(QFont(QStringLiteral("Monospace"), 9), "QMenu");
    QApplication::setFont(QFont(QStringLiteral("Monospace"), 9), "QMessageBox");
    QCoreApplication::processEvents();

    const SeenBox box = Deliver([] { throw EConvertError("'abc' は数値ではありません"); });
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.textFace, QStringLiteral("IPAPGothic"));
    EXPECT_EQ(box.buttonFace, QStringLiteral("IPAPGothic"));
    EXPECT_EQ(box.palette.color(QPalette::Window), QColor(212, 208, 200));

    QWidget window;
    TEdit edit(QStringLiteral("2001"), &window);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QString menuFace;
    QColor menuColour;
    QTimer::singleShot(50, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        menuFace = QFontInfo(menu->font()).family();
        menuColour = menu->palette().color(QPalette::Window);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(menuFace, QStringLiteral("IPAPGothic"));
    EXPECT_EQ(menuColour, QColor(212, 208, 200));
    // In the theme's size.
    EXPECT_EQ(QApplication::font().pointSize(), 9);
}

}  // namespace
}  // namespace vesk::test
