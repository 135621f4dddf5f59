// Linux desktops: X11 or Wayland, fontconfig, Debian's font packages.
#include "platform/system/system.h"

#include "platform/text/fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibrary>
#include <QLibraryInfo>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {

namespace {

const char *variable(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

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

} // namespace

// Asked through libxcb, which Qt's X11 plugin loads anyway, so that a dead
// DISPLAY gets one line from us instead of Qt's abort; without libxcb we
// cannot tell and leave it to Qt.
struct System::DisplayCheck::Connection
{
    using Disconnect = void (*)(void *connection);
    void *connection = nullptr;
    Disconnect disconnect = nullptr;
    ~Connection()
    {
        if (connection)
            disconnect(connection); // also right for the error connection xcb hands out
    }
};

System::DisplayCheck::DisplayCheck()
{
    const char *platform = variable("QT_QPA_PLATFORM");
    const bool x11 = platform ? (std::strcmp(platform, "xcb") == 0 || std::strncmp(platform, "xcb:", 4) == 0)
                              : !variable("WAYLAND_DISPLAY");
    if (!x11)
        return; // offscreen, Wayland, …: Qt's own business
    const char *display = variable("DISPLAY");
    if (!display) {
        m_problem = "mirveta: нет графического дисплея (DISPLAY не задан) — запустите программу в графическом "
                    "сеансе или под xvfb-run.";
        return;
    }
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void *(*)(const char *displayName, int *screen);
    using HasError = int (*)(void *connection);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Connection::Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return;
    m_connection = std::make_unique<Connection>();
    m_connection->disconnect = disconnect;
    m_connection->connection = connect(nullptr, nullptr);
    if (!m_connection->connection || hasError(m_connection->connection) != 0)
        m_problem = std::string("mirveta: X-сервер «") + display
            + "» (DISPLAY) не отвечает — запустите программу в графическом сеансе или под xvfb-run.";
}

System::DisplayCheck::~DisplayCheck() = default;

const std::string &System::DisplayCheck::problem() const
{
    return m_problem;
}

void System::prepareFonts()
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

namespace {

// Debian's fonts-wine keeps Tahoma and MS Sans Serif here without
// registering them with fontconfig. MIRVETA_WINE_FONTS lets the tests see
// the windows as on a system without them ("/nonexistent/").
QString wineFace(const char *file)
{
    static const QString dir = qEnvironmentVariable("MIRVETA_WINE_FONTS", QStringLiteral("/usr/share/wine/fonts/"));
    return dir + QLatin1String(file);
}

} // namespace

void System::setUpSplashFaces()
{
    if (preparation().joinable())
        preparation().join();
    // The MS Sans Serif face is drawn for screen pixels at its own sizes; on
    // a scaled screen its letters drift apart, so a scalable face of the
    // same widths stands in.
    if (Fonts::screenScaled() || !Fonts::addFaceFile(wineFace("ms_sans_serif.ttf")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void System::setUpFaces()
{
    // Wine's Tahoma Bold has bold advance widths but outlines of regular
    // weight; its bold shapes are only in small bitmap strikes, which Qt
    // does not draw when it smooths text. Thickened by Qt on its own wide
    // advances, its words fall apart ("первы й"): the bold is made over from
    // the regular face instead.
    if (Fonts::addFaceFile(wineFace("tahoma.ttf")))
        Fonts::addFace(Fonts::madeOverBold(Fonts::readFace(wineFace("tahoma.ttf"))));
    else
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    // fontconfig aliases these too, but say it here so the choice does not
    // depend on the desktop's configuration.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void System::setUpApplication()
{
}

QStringList System::qtArguments()
{
    return {};
}

QStringList System::dataFolders()
{
    // Beside the program (the build tree), the installed data folder, and
    // the one beside an installed tree moved elsewhere.
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QStringLiteral(MIRVETA_DATADIR), programDir + QStringLiteral("/../share/mirveta")};
}

QString System::qtTranslationsDir()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace platform
