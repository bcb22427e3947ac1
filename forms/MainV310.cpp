#include "forms/MainV310.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "calendar/Calendar.h"
#include "dialog/DialogBehaviour.h"
#include "forms/AbutV310.h"
#include "dialog/CountDown.h"
#include "forms/Edit.h"
#include "forms/FormSupport.h"
#include "forms/HandlerGuard.h"
#include "forms/Image.h"
#include "forms/Placement.h"
#include "forms/WindowManager.h"
#include "textconv/Conversions.h"
#include "failures/Failures.h"
#include "userlocale/SystemClock.h"

namespace vesk {

TPagesDlg* PagesDlg = nullptr;

namespace {

// How long the splash may wait for the window system to put it on the screen
// before it is painted.
constexpr std::chrono::milliseconds kSplashExposeLimit{2000};

}  // namespace

TPagesDlg::TPagesDlg(PagesDlgOptions options) : QWidget(nullptr), options_(std::move(options)) {
    PagesDlg = this;
    if (!options_.splashWait) options_.splashWait = [] { CountDown(kSplashSteps); };
    BuildLayout();
    BindHandlers();
    ArmTimer();
    // A failure in FormCreate is reported; the dialog is still built.
    Guarded([this] { FormCreate(); });
}

TPagesDlg::~TPagesDlg() {
    if (PagesDlg == this) PagesDlg = nullptr;
}

void TPagesDlg::BindHandlers() {
    auto bind = [this](auto* sender, auto signal, void (TPagesDlg::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(Button1, &QPushButton::clicked, &TPagesDlg::Button1Click);
    bind(Button2, &QPushButton::clicked, &TPagesDlg::Button2Click);
    bind(Button3, &QPushButton::clicked, &TPagesDlg::Button3Click);
    bind(Button6, &QPushButton::clicked, &TPagesDlg::Button6Click);
    bind(Button4, &QPushButton::clicked, &TPagesDlg::Button4Click);
    bind(Image1, &TImage::clicked, &TPagesDlg::Image1Click);
    bind(Button5, &QPushButton::clicked, &TPagesDlg::Button5Click);
    bind(Timer1, &QTimer::timeout, &TPagesDlg::Timer1Timer);
}

void TPagesDlg::ArmTimer() {
    // Attaching the tick handler arms the timer; a timer the system refuses
    // fails the reading of the layout.
    try {
        if (!options_.refuseTimer) Timer1->start();
        if (!Timer1->isActive()) throw EOutOfResources(kTimerRefusedMessage);
    } catch (const Exception& failure) {
        throw MakeReadError(FromQt(Timer1->objectName()), "OnTimer", failure.Message());
    }
}

void TPagesDlg::FormCreate() { dialog::FormCreate(*this); }

void TPagesDlg::ShowSplash() {
    // Owned by the application, not by the dialog; destroyed by the run loop.
    auto* splash = new TAboutBox();
    splash->setObjectName(QStringLiteral("Splash"));
    AboutBox = splash;
    splash->show();
    splash->raise();
    splash->OKButton->hide();

    // Paint it now, with everything in it. The window system maps a new window
    // on its own time, so wait (taking no input) until it is on the screen.
    WaitUntilExposed(splash, kSplashExposeLimit);
    splash->repaint();
    QGuiApplication::sync();

    options_.splashWait();

    splash->OKButton->show();
    splash->deleteLater();
}

void TPagesDlg::Button1Click() { dialog::Button1Click(*this); }

void TPagesDlg::Button2Click() { dialog::Button2Click(*this); }

void TPagesDlg::Button3Click() { dialog::Button3Click(*this); }

void TPagesDlg::Button6Click() { dialog::Button6Click(*this); }

void TPagesDlg::Button4Click() { dialog::Button4Click(*this); }

void TPagesDlg::Image1Click() { dialog::Image1Click(*this); }

void TPagesDlg::Button5Click() { dialog::Button5Click(*this); }

void TPagesDlg::Timer1Timer() { dialog::Timer1Timer(*this, SystemTickCount()); }

std::string TPagesDlg::Text(dialog::Field field) const {
    if (field == dialog::Field::Label19) return FromQt(Label19->text());
    return FromQt(EditOf(field)->text());
}

void TPagesDlg::SetText(dialog::Field field, const std::string& text) {
    if (field == dialog::Field::Label19) {
        Label19->setText(ToQt(text));
        return;
    }
    // A field the program writes shows its text from the first character.
    EditOf(field)->SetText(ToQt(text));
}

TMonthModel& TPagesDlg::Calendar() { return *Calen1; }

void TPagesDlg::ShowAboutModal() {
    if (AboutBox) AboutBox->ShowModal(this);
}

void TPagesDlg::CloseDialog() { close(); }

void TPagesDlg::ShowError(const std::string& text, const std::string&) {
    // The application error handler shows it, captioned with the title: its "."
    // rule leaves a text it has already composed unchanged.
    HandleFailure(std::make_exception_ptr(Exception(text)));
}

TEdit* TPagesDlg::EditOf(dialog::Field field) const {
    using dialog::Field;
    switch (field) {
        case Field::Ed1:
            return Ed1;
        case Field::Ed2:
            return Ed2;
        case Field::Ed3:
            return Ed3;
        case Field::Ed4:
            return Ed4;
        case Field::Edit1:
            return Edit1;
        case Field::Edit2:
            return Edit2;
        case Field::Edit3:
            return Edit3;
        case Field::Edit4:
            return Edit4;
        case Field::Edit5:
            return Edit5;
        case Field::Edit6:
            return Edit6;
        case Field::Edit7:
            return Edit7;
        case Field::Edit8:
            return Edit8;
        case Field::Edit9:
            return Edit9;
        case Field::Edit10:
            return Edit10;
        case Field::Edit11:
            return Edit11;
        case Field::Edit12:
            return Edit12;
        case Field::Edit13:
            return Edit13;
        case Field::Edit14:
            return Edit14;
        case Field::Edit15:
            return Edit15;
        case Field::Edit16:
            return Edit16;
        case Field::Label19:
            break;
    }
    return Ed4;
}

bool TPagesDlg::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        blocked_ = event->type() == QEvent::WindowBlocked;
        // A screen reader learns that the dialog takes input again, or not.
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent sensitivity(this, changed);
        QAccessible::updateAccessibility(&sensitivity);
    }
    return QWidget::event(event);
}

void TPagesDlg::showEvent(QShowEvent* event) {
    AskForFrame(this, FrameBoxes::MinimiseAndClose);
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    QWidget::showEvent(event);
}

void TPagesDlg::closeEvent(QCloseEvent* event) {
    // The main window: closing it ends the program. Nothing can refuse.
    event->accept();
    QCoreApplication::quit();
}

}  // namespace vesk
