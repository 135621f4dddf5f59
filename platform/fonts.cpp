#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QStringList>

#include <thread>

namespace platform {

namespace {

// Joined before any font is used, or at exit should the program end first.
struct Preparation
{
    std::thread thread;
    ~Preparation()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread &preparation()
{
    static Preparation preparation;
    return preparation.thread;
}

bool addFont(const QString &file)
{
    const QString path = Fonts::wineFontDir() + file;
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

quint16 bigEndian16(const QByteArray &data, qsizetype at)
{
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

void setBigEndian16(QByteArray &data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xff);
}

// Debian's Tahoma Bold (fonts-wine) has bold advance widths but outlines of
// regular weight: its bold shapes are only in bitmap strikes, which Qt does
// not draw when it smooths text. Drawn as it is, a bold label shows thin
// letters with gaps between them ("первы й"). Marked semibold instead, the
// face keeps its widths, still serves bold requests (it is the heaviest
// Tahoma there is) and Qt thickens its strokes as it does for any face
// lighter than the bold asked for.
QByteArray tahomaBoldToThicken(QByteArray font)
{
    if (font.size() < 12)
        return {};
    const quint16 tables = bigEndian16(font, 4);
    for (quint16 i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size())
            return {};
        const QByteArray tag = font.mid(record, 4);
        const qsizetype offset = qsizetype((quint32(bigEndian16(font, record + 8)) << 16) | bigEndian16(font, record + 10));
        if (tag == "OS/2" && offset + 64 <= font.size()) {
            setBigEndian16(font, offset + 4, 600); // usWeightClass
            setBigEndian16(font, offset + 62, bigEndian16(font, offset + 62) & ~quint16(0x20)); // fsSelection: not bold
        } else if (tag == "head" && offset + 46 <= font.size()) {
            setBigEndian16(font, offset + 44, bigEndian16(font, offset + 44) & ~quint16(0x01)); // macStyle: not bold
        }
    }
    return font;
}

bool addTahomaBold()
{
    QFile file(Fonts::wineFontDir() + QStringLiteral("tahomabd.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray font = tahomaBoldToThicken(file.readAll());
    return !font.isEmpty() && QFontDatabase::addApplicationFontFromData(font) >= 0;
}

} // namespace

QString Fonts::wineFontDir()
{
    // MIRVETA_WINE_FONTS lets the tests see the windows as on a system
    // without Wine's faces (a name that holds none: "/nonexistent/").
    static const QString dir = qEnvironmentVariable("MIRVETA_WINE_FONTS", QStringLiteral("/usr/share/wine/fonts/"));
    return dir;
}

void Fonts::prepareInBackground()
{
    // fontconfig parses its configuration and caches the first time anyone
    // asks it for fonts: in a bare Qt program about a third of start-up,
    // spent at the first paint. Nothing of ours needs fonts until the
    // splash, so that work runs beside QApplication's own start-up instead
    // of before the splash. fontconfig's set-up is safe to race: should Qt
    // get there first, one of the two results is thrown away.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(QLibrary::resolve(QStringLiteral("fontconfig"), 1, "FcInit"));
    if (init && !preparation().joinable())
        preparation() = std::thread(init);
}

void Fonts::loadSplashFont()
{
    if (preparation().joinable())
        preparation().join();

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
    addTahomaBold();
    if (!tahoma)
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
