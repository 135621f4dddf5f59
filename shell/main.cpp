#include "shell/main.h"

#include "platform/application.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "quiz/test1.h"
#include "quiz/test2.h"
#include "quiz/test3.h"
#include "shell/about.h"
#include "shell/links.h"
#include "ui_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>

TForm1::TForm1(QWidget *parent)
    : platform::Form(parent)
    , m_ui(std::make_unique<Ui::TForm1>())
{
    m_ui->setupUi(this);
    setBorder(Border::Single);
    setHelpContext(100);
    polishControls();
    setClientSize(545, 283);
    centralWidget()->installEventFilter(this); // for the first paint

    const auto link = [](platform::LinkLabel *label, std::string_view address, std::string_view hint) {
        label->setAddress(platform::text(address));
        label->setToolTip(platform::text(hint));
    };
    m_ui->RxLabel3->setText(platform::text(links::homePageCaption));
    fitWhenShown(m_ui->RxLabel3);
    link(m_ui->RxLabel3, links::homePage, links::siteMain);
    link(m_ui->RxLabel4, links::testsPage, links::testsPage);
    link(m_ui->RxLabel5, links::palmistryPage, links::palmistryPage);
    link(m_ui->RxLabel6, links::otherPage, links::otherPage);
    m_ui->RxGIFAnimator1->load(QStringLiteral(":/pictures/logo.gif"), 8);

    // A button and the menu item that does the same share the item's handler.
    const std::pair<QAction *, void (TForm1::*)()> items[] = {
        {m_ui->N11, &TForm1::N11Click}, {m_ui->N21, &TForm1::N21Click}, {m_ui->N2, &TForm1::N2Click},
        {m_ui->N3, &TForm1::N3Click},   {m_ui->N8, &TForm1::N8Click},   {m_ui->N7, &TForm1::Label1Click},
        {m_ui->N6, &TForm1::N6Click},
    };
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
    const std::pair<QPushButton *, QAction *> buttons[] = {
        {m_ui->Button1, m_ui->N11}, {m_ui->Button2, m_ui->N21}, {m_ui->Button3, m_ui->N2}, {m_ui->Button4, m_ui->N3}};
    for (const auto &[button, item] : buttons)
        connect(button, &QPushButton::clicked, item, &QAction::trigger);
}

TForm1::~TForm1() = default;


bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        centralWidget()->removeEventFilter(this);
        // Once the first paint is on screen, not before it.
        QTimer::singleShot(0, this, [this] {
            loveScale();
            multipleChoice();
            yesNo();
            about();
        });
    }
    return platform::Form::eventFilter(watched, event);
}

test2::TForm2 *TForm1::loveScale()
{
    if (!m_loveScale)
        m_loveScale = new test2::TForm2(this);
    return m_loveScale;
}

test1::TForm3 *TForm1::multipleChoice()
{
    if (!m_multipleChoice)
        m_multipleChoice = new test1::TForm3(this);
    return m_multipleChoice;
}

test3::TForm4 *TForm1::yesNo()
{
    if (!m_yesNo)
        m_yesNo = new test3::TForm4(this);
    return m_yesNo;
}

TForm5 *TForm1::about()
{
    if (!m_about)
        m_about = new TForm5(this);
    return m_about;
}

void TForm1::N11Click()
{
    openTest(loveScale());
}

void TForm1::N21Click()
{
    openTest(multipleChoice());
}

void TForm1::N2Click()
{
    openTest(yesNo());
}

void TForm1::openTest(platform::Form *test)
{
    hide();
    test->showModal();
}

void TForm1::N8Click()
{
    platform::Application::helpCommand(platform::Application::helpContentsCommand, 0, this);
}

void TForm1::Label1Click()
{
    // A note, if it cannot open, goes under the menu the item was chosen
    // from. It belongs to the window, not to the menu bar: the mouse, left
    // where the item was, is not over the menu bar, and a note leaves with
    // the mouse (Qt 6.11 tells the bar so as the menu closes).
    const QRect item = menuBar()->actionGeometry(m_ui->N5->menuAction());
    platform::Shell::open(platform::text(links::homePage), this, QRect(menuBar()->mapTo(this, item.topLeft()), item.size()));
}

void TForm1::N6Click()
{
    about()->showModal();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    platform::Form::closeEvent(event);
    // Closing the main window in any way ends the program.
    QCoreApplication::quit();
}
