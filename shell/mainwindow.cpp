#include "shell/mainwindow.h"

#include "platform/widgets/application.h"
#include "platform/widgets/addresses.h"
#include "platform/text/text.h"
#include "core/helptopics.h"
#include "testwindows/multiplechoicewindow.h"
#include "testwindows/lovescalewindow.h"
#include "testwindows/yesnowindow.h"
#include "shell/aboutwindow.h"
#include "core/links.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>

MainWindow::MainWindow(QWidget *parent)
    : platform::Window(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    const QSize client = size(); // as the layout sets it, without the menu bar
    setBorder(Border::Single);
    setHelpTopic(helptopics::mainWindow);
    polishControls();
    setClientSize(client.width(), client.height()); // the menu bar measured as polished
    centralWidget()->installEventFilter(this); // for the first paint

    const auto link = [](platform::LinkLabel *label, std::string_view address, std::string_view hint) {
        label->setAddress(platform::text(address));
        label->setToolTip(platform::text(hint));
    };
    m_ui->homePageLink->setText(platform::text(links::homePageCaption));
    fitWhenShown(m_ui->homePageLink);
    link(m_ui->homePageLink, links::homePage, links::siteMain);
    link(m_ui->testsLink, links::testsPage, links::testsPage);
    link(m_ui->palmistryLink, links::palmistryPage, links::palmistryPage);
    link(m_ui->otherTopicsLink, links::otherPage, links::otherPage);
    m_ui->logo->load(QStringLiteral(":/pictures/logo.gif"), 8);

    // A button and the menu item that does the same share the item's handler.
    connect(m_ui->loveScaleAction, &QAction::triggered, this, &MainWindow::openLoveScale);
    connect(m_ui->multipleChoiceAction, &QAction::triggered, this, &MainWindow::openMultipleChoice);
    connect(m_ui->yesNoAction, &QAction::triggered, this, &MainWindow::openYesNo);
    connect(m_ui->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->helpContentsAction, &QAction::triggered, this, &MainWindow::showHelpContents);
    connect(m_ui->homePageAction, &QAction::triggered, this, &MainWindow::openHomePage);
    connect(m_ui->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    const std::pair<QPushButton *, QAction *> buttons[] = {
        {m_ui->loveScaleButton, m_ui->loveScaleAction},
        {m_ui->multipleChoiceButton, m_ui->multipleChoiceAction},
        {m_ui->yesNoButton, m_ui->yesNoAction},
        {m_ui->quitButton, m_ui->quitAction},
    };
    for (const auto &[button, item] : buttons)
        connect(button, &QPushButton::clicked, item, &QAction::trigger);
}

MainWindow::~MainWindow() = default;

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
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
    return platform::Window::eventFilter(watched, event);
}

lovescale::LoveScaleWindow *MainWindow::loveScale()
{
    if (!m_loveScale)
        m_loveScale = new lovescale::LoveScaleWindow(this);
    return m_loveScale;
}

multiplechoice::MultipleChoiceWindow *MainWindow::multipleChoice()
{
    if (!m_multipleChoice)
        m_multipleChoice = new multiplechoice::MultipleChoiceWindow(this);
    return m_multipleChoice;
}

yesno::YesNoWindow *MainWindow::yesNo()
{
    if (!m_yesNo)
        m_yesNo = new yesno::YesNoWindow(this);
    return m_yesNo;
}

AboutWindow *MainWindow::about()
{
    if (!m_about)
        m_about = new AboutWindow(this);
    return m_about;
}

void MainWindow::openLoveScale()
{
    openTest(loveScale());
}

void MainWindow::openMultipleChoice()
{
    openTest(multipleChoice());
}

void MainWindow::openYesNo()
{
    openTest(yesNo());
}

void MainWindow::openTest(platform::Window *test)
{
    // The test is shown while this window still has the focus, and takes it
    // from it; hidden first, this window would leave the desktop with no
    // focused window for a moment, and a busy window manager might give the
    // test none.
    test->showModal();
    hide();
}

void MainWindow::showHelpContents()
{
    platform::Application::showHelpContents(this);
}

void MainWindow::openHomePage()
{
    // A note, if it cannot open, goes under the menu the item was chosen
    // from.
    const QRect item = menuBar()->actionGeometry(m_ui->helpMenu->menuAction());
    platform::Addresses::open(platform::text(links::homePage), this, QRect(menuBar()->mapTo(this, item.topLeft()), item.size()));
}

void MainWindow::showAbout()
{
    about()->showModal();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    platform::Window::closeEvent(event);
    // Closing the main window in any way ends the program.
    QCoreApplication::quit();
}
