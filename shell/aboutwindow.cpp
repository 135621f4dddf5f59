/*
 * Fills the About window's labels and links from the release and links constants, and closes it on
 * the OK button or Escape. The constructor sets up the form, settles the size and only then writes
 * texts and addresses, since the labels exist only after setupUi(). opening() and keyPressEvent()
 * look after focus and keyboard once the window is in use.
 */
#include "shell/aboutwindow.h"

#include "platform/text/text.h"
#include "core/links.h"
#include "core/release.h"
#include "ui_aboutwindow.h"

#include <QKeyEvent>

AboutWindow::AboutWindow(QWidget *parent)
    : platform::Window(parent)
    , m_ui(std::make_unique<Ui::AboutWindow>())
{
    m_ui->setupUi(this);
    const QSize client = size(); // as the layout sets it
    setBorder(Border::Dialog);
    setClientSize(client.width(), client.height());
    polishControls();

    using platform::text;
    m_ui->versionLabel->setText(text(release::versionPrefix) + text(release::version) + text(release::versionSeparator)
                                + text(release::date));
    m_ui->authorLabel->setText(text(links::author));
    m_ui->emailLink->setText(text(links::email));
    m_ui->siteLink->setText(text(links::homePageCaption));
    m_ui->downloadLink->setText(text(links::downloadSite));
    for (QLabel *label : {static_cast<QLabel *>(m_ui->emailLink), static_cast<QLabel *>(m_ui->siteLink),
                          static_cast<QLabel *>(m_ui->downloadLink)})
        fitWhenShown(label);

    m_ui->productLink->setAddress(text(links::productPage));
    // The label shows the bare address; the mailto: scheme makes the link open as mail.
    m_ui->emailLink->setAddress(QStringLiteral("mailto:") + text(links::email));
    m_ui->siteLink->setAddress(text(links::homePage));
    m_ui->downloadLink->setAddress(text(links::download));
    m_ui->downloadLinkEnd->setAddress(text(links::download));
    // The download address spans two lines that light up as one link.
    m_ui->downloadLink->setPartner(m_ui->downloadLinkEnd);

    connect(m_ui->okButton, &QPushButton::clicked, this, &QWidget::close);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::opening()
{
    // The main window reuses one About window, so the focus may still be where it was left last
    // time.
    m_ui->okButton->setFocus();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    platform::Window::keyPressEvent(event);
}
