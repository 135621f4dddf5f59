// A reference between the floor and the program: the main window alone, with
// its fonts, pictures, logo and menu, but without the rest of start-up (the
// splash, Qt's translation, the window icons). The windows the main window
// opens are made right after its first paint, here as in the program, so its
// first paint does not wait for them. What it costs over the floor is the
// main window's own; what the program costs over it is the rest of start-up.
//
//   benchmarks/startup.sh -p build/benchmarks/main_window_alone

#include "platform/text/fonts.h"
#include "probe/paintprobe.h"
#include "platform/widgets/style.h"
#include "platform/system/system.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    bench::PaintProbe::markMain();
    platform::System::prepareFonts();
    QApplication app(argc, argv);
    bench::PaintProbe::installIfAsked({{"MainWindow", "main"}});
    platform::Style::install();
    platform::System::setUpSplashFaces();
    QApplication::setFont(platform::Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    platform::System::setUpFaces();
    MainWindow main;
    main.centre();
    main.show();
    return app.exec();
}
