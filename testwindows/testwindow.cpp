#include "testwindows/testwindow.h"

#include "platform/widgets/accessible.h"
#include "platform/widgets/announcer.h"
#include "platform/widgets/application.h"
#include "platform/widgets/glyphbutton.h"
#include "platform/widgets/statusbar.h"
#include "platform/text/text.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>


namespace quiz {

namespace {

void setNavy(QTextEdit *box, bool navy)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, navy ? QColor(0, 0, 128) : QColor(Qt::black));
    box->setPalette(pal);
}

} // namespace

TestWindow::TestWindow(const TestSetup &setup, QWidget *mainWindow)
    : platform::Window(mainWindow)
    , m_setup(setup)
    , m_test(quiz::test(setup.test))
    , m_mainWindow(mainWindow)
{
    setBorder(Border::Single);
    setHelpTopic(m_test.helpTopic);
}

void TestWindow::bindControls(const Controls &controls)
{
    m_controls = controls;
    platform::StatusBar *bar = controls.statusBar;
    bar->setPanelWidths({160, m_setup.questionPanelWidth, 50});
    bar->setPanelText(0, platform::text(view(m_test, m_run).totalPanel));
    bar->setPanelDescription(1, platform::text(texts::questionPanelName));
    bar->setPanelDescription(2, platform::text(texts::pointsPanelName));
    controls.question->setAccessibleName(platform::text(texts::questionBoxName));
    controls.help->setAccessibleName(platform::text(texts::help));
    controls.help->setToolTip(platform::text(texts::help));
    if (controls.source)
        controls.source->setText(platform::text(m_test.source));

    // An answer button gives its code, as kcalc's digit keys give theirs.
    m_answers = new QButtonGroup(this);
    for (int code = 1; code <= controls.answers.size(); ++code)
        m_answers->addButton(controls.answers[code - 1], code);
    connect(m_answers, &QButtonGroup::idClicked, this, &TestWindow::answer);
    connect(controls.restart, &QPushButton::clicked, this, [this] {
        restart();
        announce();
    });
    connect(controls.leaveTest, &QPushButton::clicked, this, &QWidget::close);
    connect(controls.leaveProgram, &QPushButton::clicked, this, &TestWindow::leaveProgram);
    connect(controls.help, &QToolButton::clicked, this,
            [this] { platform::Application::showHelpTopic(m_test.helpTopic, this); });
    draw();
}

void TestWindow::answer(int code)
{
    QWidget *focused = focusWidget();
    m_answering = true;
    m_run = answered(m_test, m_run, code);
    draw();
    m_answering = false;
    placeFocus(focused);
    announce();
}

void TestWindow::restart()
{
    m_run = restarted(m_run);
    draw();
}

void TestWindow::opening()
{
    // A test opens as new, its focus on the first answer.
    m_run = opened(m_run);
    draw();
    m_leavingProgram = false;
    m_controls.answers.constFirst()->setFocus(Qt::OtherFocusReason);
    m_announceWhenActive = true;
}

void TestWindow::draw()
{
    m_view = view(m_test, m_run);
    const TestView &v = m_view;
    platform::StatusBar *bar = m_controls.statusBar;
    bar->setPanelText(1, platform::text(v.questionPanel));
    bar->setPanelText(2, platform::text(v.pointsPanel.value_or(std::string())));
    setNavy(m_controls.question, v.finished);
    for (qsizetype i = 0; i < m_controls.options.size(); ++i) {
        const QString option = platform::text(v.rows[std::size_t(i)].option);
        showText(m_controls.options[i], option);
        // A screen reader hears a button's option with it; none at the result.
        platform::setAccessibleDescription(m_controls.answers[i], v.finished ? QString() : option);
    }
    if (m_controls.resultPanel)
        m_controls.resultPanel->setVisible(v.resultPanel);
    showText(m_controls.question, platform::text(v.question));
    if (m_controls.lower && v.lower)
        showText(m_controls.lower, platform::text(*v.lower));
    // Only the rows the question offers take an answer, and none at the
    // result, by mouse, key or assistive technology.
    for (qsizetype i = 0; i < m_controls.answers.size(); ++i)
        m_controls.answers[i]->setEnabled(v.rows[std::size_t(i)].enabled);
}

void TestWindow::showText(QTextEdit *box, const QString &text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

void TestWindow::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (const int code = plain ? answerFor(m_test, event->text().toStdString()) : 0) {
        QPushButton *button = answerButton(code);
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        event->accept(); // an answer key never does anything else
        return;
    }
    platform::Window::keyPressEvent(event);
}

void TestWindow::announce()
{
    QTextEdit *box = m_controls.question;
    platform::setAccessibleName(box, platform::text(m_view.heading));
    // At the result a click may put the focus on this box, and a screen
    // reader presenting the focus reads a description besides the text: the
    // result would be heard twice.
    platform::setAccessibleDescription(box, m_view.finished ? QString() : platform::text(m_view.question));
    platform::Announcer::of(this)->say(platform::text(m_view.spoken));
}

bool TestWindow::event(QEvent *event)
{
    // A test that has just opened is announced once it is the active window
    // and its focus is set, so that the screen reader says the question
    // after the window's title and the focused button, not before them.
    if (event->type() == QEvent::WindowActivate && m_announceWhenActive) {
        m_announceWhenActive = false;
        QTimer::singleShot(0, this, &TestWindow::announce);
    }
    return platform::Window::event(event);
}

bool TestWindow::focusNextPrevChild(bool next)
{
    // While an answer is taken, a focused answer button that becomes
    // disabled keeps the focus until placeFocus() gives it a place; Qt
    // would pass it on to the next button, "Выход из теста".
    if (m_answering)
        return true;
    return platform::Window::focusNextPrevChild(next);
}

void TestWindow::placeFocus(QWidget *focusedBefore)
{
    if (m_run.finished) {
        // At the result nothing keeps the focus, whatever had it when the
        // last answer came by key: a stray Space or Enter on «Пройти заново»
        // or «Выход из теста» would throw the result away. Tab starts again
        // from the top. A focused text box would have a screen reader read
        // its line on top of the result the window announces.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        return;
    }
    if (!focusedBefore || (focusedBefore->isEnabled() && focusedBefore->isVisible()))
        return;
    const auto &answers = m_controls.answers;
    if (const int code = answerToFocus(m_view, int(answers.indexOf(focusedBefore)) + 1))
        answers[code - 1]->setFocus(Qt::OtherFocusReason);
}

void TestWindow::leaveProgram()
{
    m_leavingProgram = true;
    if (m_setup.closing == Closing::MainWindowFirst) {
        m_mainWindow->close();
        close();
    } else {
        close();
        m_mainWindow->close();
    }
}

void TestWindow::closeEvent(QCloseEvent *event)
{
    // Leaving the test, by its button or the title bar, goes back to the
    // main window; leaving the program does not.
    if (!m_leavingProgram)
        m_mainWindow->showNormal();
    platform::Window::closeEvent(event);
}

} // namespace quiz
