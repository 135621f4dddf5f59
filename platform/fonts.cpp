#include "platform/fonts.h"

#include "platform/syntheticbold.h"
#include "platform/system.h"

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

qreal screenScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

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
    const QByteArray font = SyntheticBold::fromRegular(file.readAll(), screenScale());
    return !font.isEmpty() && QFontDatabase::addApplicationFontFromData(font) >= 0;
}

// Whether a bold face's outlines are bold: its stems wider than the regular
// face's. Wine's Tahoma Bold has bold widths on regular outlines.
bool hasBoldOutlines(const QByteArray &regular, const QByteArray &bold)
{
    if (bold.isEmpty() || bold == regular)
        return false;
    const auto stem = [](const QByteArray &face) {
        const QRawFont font(face, 100);
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("l"));
        return glyphs.isEmpty() ? 0.0 : font.pathForGlyph(glyphs.constFirst()).boundingRect().width();
    };
    return stem(bold) > 1.2 * stem(regular);
}

// The system's own Tahoma (Windows). Where its bold face has regular
// outlines, the windows draw from a family of the program's own: the
// system's regular face, and the bold one made over from it, which a bold
// face of the system's own would outweigh in the family "Tahoma".
void takeInstalledTahoma()
{
    const QString family = QStringLiteral("Tahoma");
    const QByteArray regular = System::installedFace(family, false);
    if (regular.isEmpty() || hasBoldOutlines(regular, System::installedFace(family, true)))
        return;
    const QString own = QStringLiteral("Mirveta Tahoma");
    const QByteArray bold = SyntheticBold::fromRegular(regular, screenScale());
    const QByteArray faces[] = {SyntheticBold::renamed(regular, own, QStringLiteral("Regular")),
                                SyntheticBold::renamed(bold, own, QStringLiteral("Bold"))};
    for (const QByteArray &face : faces) {
        if (face.isEmpty() || QFontDatabase::addApplicationFontFromData(face) < 0)
            return;
    }
    drawn().insert(family, own);
}

} // namespace

void Fonts::prepareInBackground()
{
    System::prepareFonts();
}

void Fonts::loadSplashFont()
{
    System::waitForFonts();

    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    if (!System::outlineTwin(msSansSerif).isEmpty())
        return; // drawnFamily() names it
    // The MS Sans Serif face is drawn for screen pixels at its own sizes; on
    // a scaled screen its letters drift apart, so a scalable face of the
    // same widths stands in.
    const bool scaled = screenScale() > 1.0;
    if (scaled || !addFont(QStringLiteral("ms_sans_serif.ttf")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void Fonts::loadAll()
{
    if (!System::installsFaces()) {
        takeInstalledTahoma();
        return;
    }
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

QString Fonts::drawnFamily(const QString &laidOut)
{
    if (const QString twin = System::outlineTwin(laidOut); !twin.isEmpty())
        return twin;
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
    const QStringList words = parts.value(2).split(u' ', Qt::SkipEmptyParts);
    font.setBold(words.contains(u"bold"));
    font.setItalic(words.contains(u"italic"));
    font.setUnderline(words.contains(u"underline"));
    return font;
}

} // namespace platform
