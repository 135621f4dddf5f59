#include "shell/splashwindow.h"

#include "platform/system/system.h"
#include "ui_splashwindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

// A wait that ends once the window system has shown the window.
class ExposureWait : public QEventLoop
{
public:
    explicit ExposureWait(QWindow *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            quit();
        return QEventLoop::eventFilter(watched, event);
    }

private:
    QWindow *m_window;
};

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : platform::Window(parent)
    , m_ui(std::make_unique<Ui::SplashWindow>())
{
    m_ui->setupUi(this);
    const QSize client = size(); // as the layout sets it
    setBorder(Border::None);
    setClientSize(client.width(), client.height());
    polishControls();
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showNow()
{
    centre();
    showNormal();
    // Painting an unmapped window shows nothing: wait (briefly) until the
    // window system has mapped it, then paint at once.
    // Sleep between the window system's events rather than spin; the timer
    // ends the wait should the window never be shown.
    QWindow *window = windowHandle();
    if (window && !window->isExposed()) {
        constexpr int patienceMs = 500;
        ExposureWait wait(window);
        QTimer::singleShot(patienceMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
