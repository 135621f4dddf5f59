#include "shell/splash.h"

#include "ui_splash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

TSplashForm::TSplashForm(QWidget *parent)
    : platform::Form(parent)
    , m_ui(std::make_unique<Ui::TSplashForm>())
{
    m_ui->setupUi(this);
    setBorder(Border::None);
    setClientSize(162, 218);
    polishControls();
}

TSplashForm::~TSplashForm() = default;

void TSplashForm::showNow()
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
