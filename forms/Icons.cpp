#include "forms/Icons.h"

#include <QImage>
#include <utility>

// The XPM files are C arrays drawn by icons/make_icons.py, like the sizes of
// the program icon in icons/hicolor/ (compiled in through icons/icons.qrc).
#include "forms/icons/cat.xpm"
#include "forms/icons/program.xpm"
#include "forms/icons/program_averaged.h"

// The resources live in a static library: nothing would pull them into the
// program unless they are initialised by name. Outside any namespace, as Qt
// requires.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace vesk {

QPixmap ProgramIcon() { return QPixmap(program_xpm); }

namespace {

// The window system takes icons as 32-bit pixels with straight alpha: kept in
// that form, each window's icon goes to it without a conversion.
QPixmap WindowIconPixmap(const QImage& argb32) {
    return QPixmap::fromImage(argb32, Qt::NoFormatConversion);
}

}  // namespace

QIcon ProgramWindowIcon() {
    InitIconResources();
    const QImage drawing = QImage(program_xpm).convertToFormat(QImage::Format_ARGB32);
    QIcon icon(WindowIconPixmap(drawing));
    // 16 and 48 pixels average the drawing's pixels, as the files drawn for
    // them; in the program as plain pixels, since a file would take Qt's image
    // plugins to be looked up before it is decoded.
    for (const auto& [size, rgba] :
         {std::pair{16, program_16_rgba}, std::pair{48, program_48_rgba}}) {
        const QImage averaged(rgba, size, size, size * 4, QImage::Format_RGBA8888);
        icon.addPixmap(WindowIconPixmap(averaged.convertToFormat(QImage::Format_ARGB32)));
    }
    // Whole multiples of 32 enlarge each pixel to a square, as their files do;
    // made here, that is cheaper than decoding the files.
    for (const int size : {64, 128, 256})
        icon.addPixmap(WindowIconPixmap(
            drawing.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QPixmap CatOrnament() { return QPixmap(cat_xpm); }

}  // namespace vesk
