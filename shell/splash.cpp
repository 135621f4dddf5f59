#include "shell/splash.h"

#include "ui_splash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
    const QDeadlineTimer deadline(500);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
