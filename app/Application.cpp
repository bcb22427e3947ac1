#include "app/Application.h"

#include <QLibraryInfo>
#include <QLocale>

#include "app/ErrorHandler.h"
#include "calendar/CalendarAccessible.h"
#include "forms/Accessible.h"
#include "forms/FormSupport.h"
#include "forms/HandlerGuard.h"
#include "forms/Icons.h"
#include "textconv/DayAbbreviations.h"
#include "textconv/NumberFormat.h"

namespace vesk {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program's name for the window system. No display name: the window
    // system would append it to every window caption.
    setApplicationName(QStringLiteral("vesk310"));
    setDesktopFileName(QStringLiteral("org.zelmoro.vesk310"));
    // The windows carry the light palette themselves; the rest (menus and
    // other pop-ups) gets it from here, whatever the desktop theme.
    // What takes the system's font (the message boxes, the edit fields' menu,
    // the hints) takes it in the forms' proportional Gothic: a Japanese
    // desktop's default face may be a fixed-pitch one. A platform theme may
    // put its own palette and font in later (see event).
    KeepLookOfForms();
    // Every window takes this icon unless it has its own; its sizes are
    // decoded here once for all of them.
    setWindowIcon(ProgramWindowIcon());
    LoadQtTranslation(QLocale());
    // Screen readers read the month grid as a table, the image and the dialog.
    InstallCalendarAccessibility();
    InstallFormsAccessibility();
    // The forms hand every failure of their handlers to the error handler.
    InstallFailureHandler(&ApplicationErrorHandler);
}

bool TApplication::LoadQtTranslation(const QLocale& locale) {
    removeTranslator(&qtTranslation_);
    if (!qtTranslation_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installTranslator(&qtTranslation_);
    return true;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ApplicationErrorHandler(std::current_exception());
        return true;  // the interrupted event counts as handled
    }
}

void TApplication::KeepLookOfForms() {
    const QPalette light = LightPalette();
    if (palette() != light) setPalette(light);
    const QFont font = QApplication::font();
    const QFont inFace = InFace(font, Face::PGothic);
    if (font.families() != inFace.families() || font.fixedPitch()) setFont(inFace);
}

bool TApplication::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::LocaleChange:
            ReadNumberFormatFromLocale();
            ReadDayAbbreviations();
            break;
        // A platform theme sets its palette and its general font on the whole
        // application once the event loop runs, and again when its settings
        // change; the forms' palette and face stay, in the theme's font size.
        case QEvent::ApplicationPaletteChange:
        case QEvent::ApplicationFontChange:
            KeepLookOfForms();
            break;
        default:
            break;
    }
    return QApplication::event(event);
}

}  // namespace vesk
