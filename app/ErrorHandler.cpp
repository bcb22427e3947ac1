/*
 * Keeps the caption of the error boxes and reports failures that escape event handlers.
 * RethrowAsFailure reduces any exception to the program's Exception type. ApplicationErrorHandler
 * then shows it in a critical box over the active window, or stays silent for EAbort.
 */
#include "app/ErrorHandler.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <new>

#include "app/MessageBox.h"
#include "forms/MainV310.h"
#include "textconv/ErrorText.h"
#include "failures/Failures.h"
#include "failures/FloatEnvironment.h"

namespace vesk {
namespace {

QString& Title() {
    // A function-local static is built on the first call, whenever that comes, and lives for the
    // rest of the process.
    static QString title = QString::fromUtf8(kApplicationTitle);
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

const QString& ApplicationTitle() { return Title(); }

void RethrowAsFailure(std::exception_ptr caught) {
    try {
        // Order matters: Exception comes first so the program's own failures pass unchanged, and
        // std::bad_alloc comes before std::exception, from which it derives.
        std::rethrow_exception(caught);
    } catch (const Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryFailure();
    } catch (const std::exception& other) {
        throw Exception(other.what());
    } catch (...) {
        throw Exception("");
    }
}

void ApplicationErrorHandler(std::exception_ptr caught) noexcept {
    try {
        // A widget still holding the mouse grab would keep the clicks from reaching the box.
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        try {
            RethrowAsFailure(caught);
        } catch (const EAbort&) {
            return;
        } catch (const Exception& failure) {
            // Failures of the processor or the system leave the unit as at start-up.
            if (dynamic_cast<const EExternal*>(&failure) || dynamic_cast<const EHeapException*>(&failure))
                ResetFloatEnvironment();
            ShowFailure(failure);
        }
    } catch (...) {
        // Showing the box failed as well; there is nobody left to tell.
    }
}

void ShowFailure(const Exception& failure) {
    ApplicationMessageBox(QString::fromStdString(ShowFailureText(failure.Message())),
                          ApplicationTitle(), QMessageBox::Critical);
}

QMessageBox::StandardButton ApplicationMessageBox(const QString& text, const QString& caption,
                                                  QMessageBox::Icon icon) {
    // A QPointer turns null if the window is destroyed while the box runs its own loop, so
    // activateWindow is called only on a window that still exists.
    QPointer<QWidget> active = QApplication::activeWindow();
    // Over the active window, else over the main dialog while it is shown.
    QWidget* owner = active ? active.data() : PagesDlg;
    TMessageBox box(icon, caption, text, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    const auto result = static_cast<QMessageBox::StandardButton>(box.exec());
    if (active) active->activateWindow();
    return result;
}

}  // namespace vesk
