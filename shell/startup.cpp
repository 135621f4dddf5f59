#include "shell/startup.h"

#include "core/release.h"
#include "platform/text/text.h"
#include "platform/widgets/application.h"
#include "platform/text/fonts.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/style.h"
#include "platform/system/system.h"
#include "platform/system/translations.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <optional>
#include <vector>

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
    platform::System::setUpFaces();
    platform::Translations::loadQtRussian();
    // Lets a Wayland desktop match the windows with the installed menu entry.
    QGuiApplication::setDesktopFileName(platform::text(release::appId));
    QIcon icon;
    for (int size : windowIconSizes)
        icon.addPixmap(QPixmap::fromImage(platform::Picture::read(windowIcon(size))));
    QApplication::setWindowIcon(icon);
}

std::unique_ptr<SplashWindow> showSplash()
{
    platform::Style::install();
    // Before any font is asked for: the system may draw the face in another.
    platform::System::setUpSplashFaces();
    QApplication::setFont(platform::Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    auto splash = std::make_unique<SplashWindow>();
    splash->showNow();
    return splash;
}

std::unique_ptr<MainWindow> finishStartUp(std::unique_ptr<SplashWindow> splash, const CreationObserver &observer)
{
    initialiseApplication();
    platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
    platform::Application::setTitle(platform::text(release::title));
    auto mainWindow = std::make_unique<MainWindow>();
    if (observer)
        observer(mainWindow.get());

    splash->hide();
    mainWindow->keepHiddenSplash(std::move(splash));
    return mainWindow;
}

void showMainWindow(MainWindow &mainWindow)
{
    mainWindow.centre();
    mainWindow.showNormal();
}

} // namespace

// One rule orders start-up: the splash is on screen before anything slow,
// and gone from the screen before the main window shows. The other windows
// are made right after the main window's first paint (MainWindow).
std::unique_ptr<MainWindow> startUp(const CreationObserver &observer)
{
    return finishStartUp(showSplash(), observer);
}

int run(int argc, char **argv, const std::function<void()> &started)
{
    // Held until Qt has its own connection: an X server whose last client
    // leaves resets itself, and the next client waits for the reset.
    auto display = std::make_optional<platform::System::DisplayCheck>();
    if (!display->problem().empty()) {
        std::fprintf(stderr, "%s\n", display->problem().c_str());
        return 1;
    }
    // The program takes no arguments, and none of the person's may reach Qt
    // either (-platform, -style, -reverse, …); only the system's own.
    // QApplication keeps a reference to the count and the list: made before
    // it, they outlive it.
    static char fallbackName[] = "mirveta";
    const QStringList systemArguments = platform::System::qtArguments();
    std::vector<QByteArray> arguments;
    for (const QString &argument : systemArguments)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char *> qtArgv{argc > 0 && argv[0] ? argv[0] : fallbackName};
    for (QByteArray &argument : arguments)
        qtArgv.push_back(argument.data());
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);
    platform::System::prepareFonts();
    // The desktop's fonts and colour scheme are not ours to take: the
    // windows keep their own faces and palette under any theme. The
    // desktop's display scale is still honoured.
    QApplication::setDesktopSettingsAware(false);
    QApplication app(qtArgc, qtArgv.data());
    display.reset();
    // The program ends when its main window closes, and only then: not when
    // the help viewer closes while a test is open and the main window hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::System::setUpApplication();
    if (started)
        started();
    const std::unique_ptr<MainWindow> mainWindow = startUp();
    showMainWindow(*mainWindow);
    return app.exec();
}

} // namespace startup
