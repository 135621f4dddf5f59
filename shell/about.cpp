/*
 * Fills the About form from the shared link constants and wires its ways out. Captions and
 * addresses are set separately, so a label can show a short name and open a full address. The
 * button and Escape both end in close().
 */
#include "shell/about.h"

#include "platform/text.h"
#include "shell/links.h"
#include "ui_about.h"

#include <QKeyEvent>

TForm5::TForm5(QWidget *parent)
    : platform::Form(parent)
    , m_ui(std::make_unique<Ui::TForm5>())
{
    m_ui->setupUi(this);
    setBorder(Border::Dialog);
    setClientSize(219, 259);
    polishControls();

    using platform::text;
    m_ui->RxLabel3->setText(text(links::author));
    m_ui->RxLabel4->setText(text(links::email));
    m_ui->RxLabel5->setText(text(links::homePageCaption));
    m_ui->RxLabel6->setText(text(links::downloadSite));
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QLabel *label : {static_cast<QLabel *>(m_ui->RxLabel4), static_cast<QLabel *>(m_ui->RxLabel5),
                          static_cast<QLabel *>(m_ui->RxLabel6)})
        fitWhenShown(label);

    m_ui->RxLabel2->setAddress(text(links::productPage));
    m_ui->RxLabel4->setAddress(QStringLiteral("mailto:") + text(links::email));
    m_ui->RxLabel5->setAddress(text(links::homePage));
    m_ui->RxLabel6->setAddress(text(links::download));
    m_ui->RxLabel7->setAddress(text(links::download));
    // The download address spans two lines that light up as one link.
    m_ui->RxLabel6->setPartner(m_ui->RxLabel7);

    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    // Focus returns to the button at every activation, not just the first; qOverload picks the
    // setFocus() that takes no focus reason.
    connect(this, &platform::Form::activated, m_ui->Button1, qOverload<>(&QWidget::setFocus));
}

TForm5::~TForm5() = default;

void TForm5::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here and goes no further; other keys keep the base form's handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    platform::Form::keyPressEvent(event);
}
