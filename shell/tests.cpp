/*
 * Takes the program from its first line to the event loop. run checks for a display, makes the
 * QApplication and calls startUp, which shows the splash, loads fonts and icons, creates the
 * windows behind it and hands back the main one for run to show.
 */
#include "shell/tests.h"

#include "platform/application.h"
#include "platform/fonts.h"
#include "quiz/test1.h"
#include "quiz/test2.h"
#include "quiz/test3.h"
#include "shell/about.h"
#include "shell/main.h"
#include "shell/splash.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace tests {

namespace {

void initialiseApplication()
{
    platform::Fonts::loadAll();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

} // namespace

std::unique_ptr<TForm1> startUp(const CreationObserver &observer)
{
    const auto created = [&observer](QWidget *w) {
        if (observer)
            observer(w);
    };

    // The splash goes up before anything slow; it needs only its own font.
    platform::Fonts::loadSplashFont();
    // Set before the splash is made, so that its controls start out with this font.
    QApplication::setFont(platform::Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    auto splash = std::make_unique<TSplashForm>();
    splash->showNow();

    initialiseApplication();
    platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
    platform::Application::setTitle(QStringLiteral("Мирвета."));

    auto form1 = std::make_unique<TForm1>();
    created(form1.get());
    TForm1::Windows windows;
    windows.loveScale = new test2::TForm2(form1.get());
    created(windows.loveScale);
    windows.multipleChoice = new test1::TForm3(form1.get());
    created(windows.multipleChoice);
    windows.yesNo = new test3::TForm4(form1.get());
    created(windows.yesNo);
    windows.about = new TForm5(form1.get());
    created(windows.about);
    // form1 gets its windows in one piece, once the last of them exists.
    form1->setWindows(windows);

    splash->hide();
    splash.reset();
    return form1;
}

// A variable that is set but empty counts as absent: with DISPLAY empty and WAYLAND_DISPLAY at
// "wayland-0" the answer is true.
bool hasDisplay()
{
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

int run(int argc, char **argv)
{
    // Asked before QApplication is made, which ends the process itself when it finds no display.
    if (!hasDisplay()) {
        std::fputs("mirveta: нет графического дисплея (DISPLAY не задан) — запустите программу в графическом сеансе "
                   "или под xvfb-run.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv); // the program takes no arguments of its own
    // Declared after app and so destroyed before it: widgets must not outlive the application
    // object.
    std::unique_ptr<TForm1> form1 = startUp();
    form1->centre();
    form1->show();
    return app.exec();
}

} // namespace tests
