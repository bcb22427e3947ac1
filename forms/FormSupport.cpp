/*
 * Provides the shared look of the forms: a fixed light palette, font faces picked by a Face value,
 * a way to give a widget a font and text colour, and naming plus positioning of a widget.
 * ApplyFont builds its font through InFace, which uses FamilyOf, so the family name it compares
 * against and the one it sets always come from the same table.
 */
#include "forms/FormSupport.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace vesk {
namespace {

// Gives each Face a font family name; a value outside the three cases gets an empty name.
QString FamilyOf(Face face) {
    switch (face) {
    case Face::PGothic: return QStringLiteral("IPAPGothic");
    case Face::PMincho: return QStringLiteral("IPAPMincho");
    case Face::Gothic: return QStringLiteral("IPAGothic");
    }
    return {};
}

}  // namespace

QPalette LightPalette() {
    const QColor face(212, 208, 200);
    const QColor shadow(128, 128, 128);
    QPalette palette;
    // All three groups get the same colours, except that Disabled uses the shadow grey for text
    // and highlight.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? shadow : kBlack;
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, kWhite);
        palette.setColor(group, QPalette::AlternateBase, face);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, shadow);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, kWhite);
        palette.setColor(group, QPalette::Light, kWhite);
        palette.setColor(group, QPalette::Midlight, face);
        palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Dark, shadow);
        palette.setColor(group, QPalette::Shadow, QColor(64, 64, 64));
        palette.setColor(group, QPalette::Highlight, disabled ? shadow : QColor(10, 36, 106));
        palette.setColor(group, QPalette::HighlightedText, kWhite);
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        palette.setColor(group, QPalette::ToolTipText, kBlack);
        palette.setColor(group, QPalette::Link, kBlue);
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
    }
    return palette;
}

// Only PMincho gets a serif hint, and only Gothic is marked fixed pitch.
QFont InFace(QFont font, Face face) {
    font.setFamilies({FamilyOf(face)});
    font.setStyleHint(face == Face::PMincho ? QFont::Serif : QFont::SansSerif);
    font.setFixedPitch(face == Face::Gothic);
    return font;
}

void ApplyFont(QWidget* widget, const FontSpec& wanted) {
    // What the widget inherits already is not set again: each font and
    // palette of its own costs the widget a change event and a resolution.
    const QFont& inherited = widget->font();
    // Example: a label under a dialog that already has PGothic, 14 pixels and not bold gets no
    // font of its own from kDialogFont.
    if (inherited.families() != QStringList{FamilyOf(wanted.face)} ||
        inherited.pixelSize() != wanted.pixels || inherited.bold() != wanted.bold) {
        // Starts from a default QFont rather than copying the inherited one.
        QFont font = InFace(QFont(), wanted.face);
        font.setPixelSize(wanted.pixels);
        font.setBold(wanted.bold);
        widget->setFont(font);
    }

    constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                                  QPalette::ButtonText};
    QPalette palette = widget->palette();
    bool same = true;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : kTextRoles)
            same = same && palette.color(group, role) == wanted.colour;
    // All nine group and role pairs must match. One mismatch rewrites all three text roles in
    // every group.
    if (same) return;
    for (QPalette::ColorRole role : kTextRoles)
        palette.setColor(QPalette::All, role, wanted.colour);
    widget->setPalette(palette);
}

void Place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
}

}  // namespace vesk
