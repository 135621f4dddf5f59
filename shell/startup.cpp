#include "shell/startup.h"

#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/style.h"
#include "platform/translations.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"

#include <QApplication>
#include <QIcon>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace startup {

namespace {

// Sizes for title bars and task switchers; larger ones come from the
// installed icon theme, and decoding them here costs start-up time.
constexpr int windowIconSizes[] = {16, 24, 32, 48, 64};

QString windowIcon(int size)
{
    return QStringLiteral(":/pictures/icon-%1.png").arg(size);
}

void initialiseApplication()
{
    platform::Fonts::loadAll();
    platform::Translations::loadQtRussian();
    // Lets a Wayland desktop match the windows with the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velkardo.Mirveta"));
    QIcon icon;
    for (int size : windowIconSizes)
        icon.addPixmap(QPixmap::fromImage(platform::Picture::read(windowIcon(size))));
    QApplication::setWindowIcon(icon);
}

} // namespace

// One rule orders start-up: the splash is on screen before anything slow,
// and gone from the screen before the main window shows. The other windows
// are made right after the main window's first paint (MainWindow).
std::unique_ptr<MainWindow> startUp(const CreationObserver &observer)
{
    platform::Style::install();
    QApplication::setFont(platform::Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    auto splash = std::make_unique<SplashWindow>();
    platform::Fonts::loadSplashFont();
    splash->showNow();

    initialiseApplication();
    platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
    platform::Application::setTitle(QStringLiteral("Мирвета."));
    auto mainWindow = std::make_unique<MainWindow>();
    if (observer)
        observer(mainWindow.get());

    splash->hide();
    mainWindow->keepHiddenSplash(std::move(splash));
    return mainWindow;
}

namespace {

const char *variable(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Whether the program can show its windows: problem() says why not (no
// DISPLAY, or an X server that does not answer) in one line for stderr, and
// is empty when it can. Asked through libxcb, which Qt's X11 plugin loads
// anyway, so that a dead DISPLAY gets one line from us instead of Qt's
// abort; without libxcb we cannot tell and leave it to Qt. On X, the
// connection it asks on stays open as long as the check lives.
class DisplayCheck
{
public:
    DisplayCheck()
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
        m_disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
        if (!connect || !hasError || !m_disconnect)
            return;
        m_connection = connect(nullptr, nullptr);
        if (!m_connection || hasError(m_connection) != 0)
            m_problem = std::string("mirveta: X-сервер «") + display
                + "» (DISPLAY) не отвечает — запустите программу в графическом сеансе или под xvfb-run.";
    }
    ~DisplayCheck()
    {
        if (m_connection)
            m_disconnect(m_connection); // also right for the error connection xcb hands out
    }
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    const std::string &problem() const { return m_problem; }

private:
    using Disconnect = void (*)(void *connection);
    std::string m_problem;
    void *m_connection = nullptr;
    Disconnect m_disconnect = nullptr;
};

} // namespace

int run(int argc, char **argv, const std::function<void()> &started)
{
    // Held until Qt has its own connection: an X server whose last client
    // leaves resets itself, and the next client waits for that (≈ 50 ms).
    auto display = std::make_optional<DisplayCheck>();
    if (!display->problem().empty()) {
        std::fprintf(stderr, "%s\n", display->problem().c_str());
        return 1;
    }
    // The program takes no arguments, and none may reach Qt either
    // (-platform, -style, -reverse, …). QApplication keeps a reference to
    // the count, so both outlive it.
    static char fallbackName[] = "mirveta";
    static int qtArgc = 1;
    static char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    platform::Fonts::prepareInBackground();
    // The desktop's fonts and colour scheme are not ours to take: the
    // windows keep their own faces and palette under any theme. The
    // desktop's display scale is still honoured.
    QApplication::setDesktopSettingsAware(false);
    QApplication app(qtArgc, qtArgv);
    display.reset();
    // The program ends when its main window closes, and only then: not when
    // the help viewer closes while a test is open and the main window hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    if (started)
        started();
    std::unique_ptr<MainWindow> mainWindow = startUp();
    mainWindow->centre();
    mainWindow->show();
    return app.exec();
}

} // namespace startup
