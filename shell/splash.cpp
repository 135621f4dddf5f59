#include "shell/splash.h"

#include "ui_splash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QWindow>

TSplashForm::TSplashForm(QWidget *parent)
    : platform::Form(parent)
    , m_ui(std::make_unique<Ui::TSplashForm>())
{
    m_ui->setupUi(this);
    // The layout names the plain picture; QIcon picks the double-size one on
    // a scaled screen.
    const QSize pictureSize = m_ui->Image1->pixmap().deviceIndependentSize().toSize();
    m_ui->Image1->setPixmap(QIcon(QStringLiteral(":/pictures/splash.jpg")).pixmap(pictureSize, devicePixelRatioF()));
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
