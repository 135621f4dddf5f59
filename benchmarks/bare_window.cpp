// The floor for start-up figures: the least a Qt Widgets program does to put
// a window the size of our main window's client area, with one button, on
// screen. Timed by the same probe as the program.

#include "probe/paintprobe.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    bench::PaintProbe::markMain();
#ifdef MIRVETA_QT_PLATFORM
    // Qt set up as the program sets it up on this system.
    qputenv("QT_QPA_PLATFORM", MIRVETA_QT_PLATFORM);
#endif
    QApplication app(argc, argv);
    bench::PaintProbe::installIfAsked({{"QWidget", "main"}});

    QWidget window;
    window.setFixedSize(545, 283);
    QPushButton button(QStringLiteral("Первый тест"), &window);
    button.setGeometry(16, 240, 121, 25);
    window.show();
    return app.exec();
}
