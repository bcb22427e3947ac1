// Drives the main dialog with random user actions, large pastes among them,
// and reports the resident memory after each thousand actions. Not a test:
// scripts/soak-gui runs it and compares the figures.
//
//   vesk310_soak_probe [ACTIONS [PASTE_CHARACTERS [SEED]]]
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Application.h"
#include "forms/AbutV310.h"
#include "forms/MainV310.h"
#include "failures/FloatEnvironment.h"

namespace {

// Reads the kB figure after the six-character "VmRSS:" prefix of /proc/self/status, where strtol
// skips the padding; gives -1 where that file or line is absent.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Closes whatever modal box the next action opens (an error box, the about box).
void CloseTheNextBox() {
    // A zero timer fires on the next pass of an event loop, which is the modal box's own loop once
    // the click opens it, so the click can return; if no box opens, it fires at the later
    // processEvents and finds nothing to close.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

// Sends the click to the window handle at the widget's centre in window coordinates, so it is
// routed like a real click rather than given straight to the widget.
void Click(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

}  // namespace

// Arguments that are not numbers parse as 0; with 0 actions the loop never runs, no figures print
// and no ratio is given.
int main(int argc, char** argv) {
    vesk::SetStartupFloatEnvironment();
    const long actions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const long pasteSize = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 30000;
    const unsigned seed =
        argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 310;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vesk::TApplication application(argc, argv);

    vesk::PagesDlgOptions options;
    // An empty splash wait lets the dialog come up at once, with no count-down.
    options.splashWait = [] {};
    vesk::TPagesDlg dialog(options);
    // Deleting the objects queued for deletion now keeps them out of the first figures.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the splash
    vesk::TAboutBox about;
    // The global lets the dialog's about button find a box to show; it is cleared before `about`
    // goes out of scope.
    vesk::AboutBox = &about;
    dialog.show();
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog);

    // A fixed seed replays the same sequence of actions, so runs with one seed compare.
    std::mt19937 random(seed);
    // Uniform over 0 to count - 1; count must be at least 1.
    auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // Each page's index also picks its button in `buttons`, so the two lists must stay in the same
    // order.
    const std::vector<std::pair<QWidget*, std::vector<QLineEdit*>>> pages = {
        {dialog.TabSheet1, {dialog.Ed1, dialog.Ed2, dialog.Ed3}},
        {dialog.TabSheet2,
         {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4, dialog.Edit5, dialog.Edit6,
          dialog.Edit7, dialog.Edit8}},
        {dialog.TabSheet3,
         {dialog.Edit9, dialog.Edit10, dialog.Edit11, dialog.Edit12, dialog.Edit13}},
        {dialog.TabSheet4, {dialog.Edit14, dialog.Edit15, dialog.Edit16}},
    };
    const std::vector<QPushButton*> buttons = {dialog.Button1, dialog.Button2, dialog.Button3,
                                               dialog.Button6};
    // Digits, point, minus, exponent and space make both good and broken numbers.
    const QString alphabet = QStringLiteral("0123456789.-e ");
    // For the default 30000 this builds 30000 characters, each drawn from the alphabet.
    auto text = [&](long length) {
        QString result(length, u'0');
        for (QChar& c : result)
            c = alphabet[static_cast<qsizetype>(pick(static_cast<std::size_t>(alphabet.size())))];
        return result;
    };

    std::printf("actions  VmRSS (KiB)\n");
    long afterFirstThousand = 0;
    for (long done = 1; done <= actions; ++done) {
        const std::size_t page = pick(pages.size());
        // The field's tab is made current before keys are sent to the field.
        dialog.PageControl1->setCurrentWidget(pages[page].first);
        QLineEdit* field = pages[page].second[pick(pages[page].second.size())];
        // Six outcomes with two of them for pastes: about one action in three is a large paste.
        switch (pick(6)) {
            case 0:  // a large paste over the field's text
            case 1:
                QGuiApplication::clipboard()->setText(text(pasteSize));
                field->setFocus();
                // Select all first so the paste replaces the field's text rather than growing it.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            case 2:  // a few typed characters, or undo
                field->setFocus();
                if (pick(2) == 0)
                    QTest::keyClicks(field, text(static_cast<long>(1 + pick(8))));
                else
                    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                break;
            case 3:  // the page's button: a sentence, or the error box
                CloseTheNextBox();
                Click(buttons[page]);
                break;
            case 4:  // good input and the button again
                field->setFocus();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                // A whole number from 1 to 12.
                QTest::keyClicks(field, QString::number(1 + pick(12)));
                CloseTheNextBox();
                Click(buttons[page]);
                break;
            default:  // the about box
                CloseTheNextBox();
                Click(dialog.Button4);
                break;
        }
        // Delivers what the action left pending, including an unused close timer, so nothing
        // carries over to the next action.
        QCoreApplication::processEvents();
        // With 2500 actions this reports at 1000, 2000 and 2500.
        if (done % 1000 == 0 || done == actions) {
            const long rss = ResidentKiB();
            // The base is taken after a thousand actions, so growth from the start-up is not
            // counted against the run.
            if (done == 1000) afterFirstThousand = rss;
            std::printf("%7ld  %ld\n", done, rss);
            std::fflush(stdout);
        }
    }
    // The ratio needs at least a thousand actions and a readable figure; it takes a fresh reading
    // for the last value.
    if (afterFirstThousand > 0)
        std::printf("ratio of the last to the first thousand: %.2f\n",
                    static_cast<double>(ResidentKiB()) / static_cast<double>(afterFirstThousand));
    vesk::AboutBox = nullptr;
    return 0;
}
