#include "platform/fonts.h"

#include "platform/syntheticbold.h"
#include "platform/system.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace platform {

namespace {

bool addFont(const QString &file)
{
    const QString path = System::faceFolder() + file;
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

// Wine's Tahoma Bold (fonts-wine) has bold advance widths but outlines of
// regular weight; its bold shapes are only in small bitmap strikes, which Qt
// does not draw when it smooths text. Thickened by Qt on its own wide
// advances, its words fall apart ("первы й"). The regular face, made over
// into one that Qt thickens on advances grown by just what thickening adds,
// keeps the letters of a word as close as the regular face does.
bool addTahomaBold()
{
    QFile file(System::faceFolder() + QStringLiteral("tahoma.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QByteArray font = SyntheticBold::fromRegular(file.readAll(), screen ? screen->devicePixelRatio() : 1.0);
    return !font.isEmpty() && QFontDatabase::addApplicationFontFromData(font) >= 0;
}

} // namespace

void Fonts::prepareInBackground()
{
    System::prepareFonts();
}

void Fonts::loadSplashFont()
{
    System::waitForFonts();

    // The MS Sans Serif face is drawn for screen pixels at its own sizes; on
    // a scaled screen its letters drift apart, so a scalable face of the
    // same widths stands in.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool scaled = screen && screen->devicePixelRatio() > 1.0;
    if (scaled || !addFont(QStringLiteral("ms_sans_serif.ttf")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void Fonts::loadAll()
{
    const bool tahoma = addFont(QStringLiteral("tahoma.ttf"));
    if (tahoma)
        addTahomaBold();
    else
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    // fontconfig aliases these too, but say it here so the choice does not
    // depend on the desktop's configuration.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

QFont Fonts::pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont Fonts::fromDescription(const QString &description)
{
    const QStringList parts = description.split(u',');
    QFont font = pixelFont(parts.value(0).trimmed(), parts.value(1).trimmed().toInt());
    const QStringList words = parts.value(2).split(u' ', Qt::SkipEmptyParts);
    font.setBold(words.contains(u"bold"));
    font.setItalic(words.contains(u"italic"));
    font.setUnderline(words.contains(u"underline"));
    return font;
}

} // namespace platform
