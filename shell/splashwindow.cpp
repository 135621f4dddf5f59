#include "shell/splashwindow.h"

#include "ui_splashwindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

SplashWindow::SplashWindow(QWidget *parent)
    : platform::Window(parent)
    , m_ui(std::make_unique<Ui::SplashWindow>())
{
    m_ui->setupUi(this);
    setBorder(Border::None);
    setClientSize(162, 218);
    polishControls();
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showNow()
{
    centre();
    show();
    // Painting an unmapped window shows nothing: wait (briefly) until the
    // window system has mapped it, then paint at once.
    // Sleep between the window system's events rather than spin; the timer
    // ends the wait should the window never be shown.
    constexpr int patienceMs = 500;
    const QDeadlineTimer deadline(patienceMs);
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(patienceMs);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
