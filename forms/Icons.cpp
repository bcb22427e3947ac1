#include "forms/Icons.h"

#include <QImage>

// The XPM files are C arrays drawn by icons/make_icons.py, like the sizes of
// the program icon in icons/hicolor/ (compiled in through icons/icons.qrc).
#include "forms/icons/cat.xpm"
#include "forms/icons/program.xpm"

// The resources live in a static library: nothing would pull them into the
// program unless they are initialised by name. Outside any namespace, as Qt
// requires.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace vesk {

QPixmap ProgramIcon() { return QPixmap(program_xpm); }

QIcon ProgramWindowIcon() {
    InitIconResources();
    const QImage drawing = QImage(program_xpm).convertToFormat(QImage::Format_ARGB32);
    QIcon icon(QPixmap::fromImage(drawing));
    // 16 and 48 pixels average the drawing's pixels: the files drawn for them.
    for (const int size : {16, 48})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/vesk310.png").arg(size),
                     QSize(size, size));
    // Whole multiples of 32 enlarge each pixel to a square, as their files do;
    // made here, that is cheaper than decoding the files.
    for (const int size : {64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(
            drawing.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QPixmap CatOrnament() { return QPixmap(cat_xpm); }

}  // namespace vesk
