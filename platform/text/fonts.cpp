/*
 * Keeps one program-wide table from laid-out families to the families they are drawn in, and
 * builds the windows' fonts through it. A system's set-up registers faces and fills the table with
 * drawAs(). pixelFont() looks the family up as it makes a font, so a mapping added later does not
 * reach fonts already made.
 */
#include "platform/text/fonts.h"

#include "platform/text/syntheticbold.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QScreen>
#include <QStringList>

namespace platform {

namespace {

// The family each laid-out family is drawn in, where they differ.
QHash<QString, QString> &drawn()
{
    static QHash<QString, QString> families;
    return families;
}

// Whether madeOverBold() has made a face.
bool &madeOver()
{
    static bool made = false;
    return made;
}

qreal screenScale()
{
    // Without a primary screen the scale counts as 1, so callers never divide by zero or see a
    // null screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

void Fonts::drawAs(const QString &laidOut, const QString &family)
{
    drawn().insert(laidOut, family);
}

QByteArray Fonts::readFace(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Fonts::addFaceFile(const QString &path)
{
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

bool Fonts::addFace(const QByteArray &face)
{
    return !face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) >= 0;
}

QByteArray Fonts::madeOverBold(const QByteArray &regular)
{
    QByteArray bold = SyntheticBold::fromRegular(regular, screenScale());
    // Once true it stays true: a later face that cannot be made does not clear it.
    madeOver() = madeOver() || !bold.isEmpty();
    return bold;
}

bool Fonts::boldMadeOver()
{
    return madeOver();
}

bool Fonts::hasBoldOutlines(const QByteArray &regular, const QByteArray &bold)
{
    if (bold.isEmpty() || bold == regular)
        return false;
    // The letter "l" is little more than a stem in a sans serif face, so the width of its outline
    // at 100 pixels measures the stem. A face without the glyph measures 0.
    const auto stem = [](const QByteArray &face) {
        const QRawFont font(face, 100);
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("l"));
        return glyphs.isEmpty() ? 0.0 : font.pathForGlyph(glyphs.constFirst()).boundingRect().width();
    };
    // The margin keeps small drawing differences from counting as bold: against a regular stem of
    // 10, one of 13 passes the limit of 12 and one of 11 does not.
    return stem(bold) > 1.2 * stem(regular);
}

bool Fonts::screenScaled()
{
    return screenScale() > 1.0;
}

QString Fonts::drawnFamily(const QString &laidOut)
{
    return drawn().value(laidOut, laidOut);
}

QFont Fonts::pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(drawnFamily(family));
    font.setPixelSize(pixelSize);
    // Hinted up and down only, letters placed at fractional widths, as
    // Debian's fontconfig has Qt draw them and the layouts were measured:
    // whatever the desktop's or the system's own setting.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setBold(bold);
    return font;
}

QFont Fonts::fromDescription(const QString &description)
{
    const QStringList parts = description.split(u',');
    QFont font = pixelFont(parts.value(0).trimmed(), parts.value(1).trimmed().toInt());
    // Skipping empty parts drops the space after the comma: " bold italic" gives "bold" and
    // "italic". Without a third field there are no words and all three styles are off.
    const QStringList words = parts.value(2).split(u' ', Qt::SkipEmptyParts);
    font.setBold(words.contains(u"bold"));
    font.setItalic(words.contains(u"italic"));
    font.setUnderline(words.contains(u"underline"));
    return font;
}

} // namespace platform
