#include "quiz/frame.h"

#include "platform/accessible.h"
#include "platform/announcer.h"
#include "platform/application.h"
#include "platform/glyphbutton.h"
#include "platform/statusbar.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace quiz {

Frame::Frame(const TestState &state, const FrameSetup &setup, QWidget *mainWindow)
    : platform::Form(mainWindow)
    , m_state(state)
    , m_setup(setup)
    , m_mainWindow(mainWindow)
{
    setBorder(Border::Single);
    setHelpContext(setup.helpContext);
    connect(this, &platform::Form::activated, this, &Frame::FormCreate);
    connect(this, &platform::Form::closed, this, &Frame::FormClose);
}

void Frame::bindControls(const Controls &controls)
{
    m_controls = controls;
    platform::StatusBar *bar = controls.statusBar;
    bar->setPanelWidths({160, m_setup.questionPanelWidth, 50});
    bar->setPanelText(0, QStringLiteral("Всего вопросов: %1").arg(m_setup.questionCount));
    bar->setPanelDescription(1, QStringLiteral("Номер вопроса"));
    bar->setPanelDescription(2, QStringLiteral("Очки без последнего ответа; после теста — итог"));
    controls.question->setAccessibleName(QStringLiteral("Вопрос"));
    controls.help->setAccessibleName(QStringLiteral("Справка"));
    controls.help->setToolTip(QStringLiteral("Справка"));
    connect(controls.restart, &QPushButton::clicked, this, &Frame::FormCreate);
    connect(controls.restart, &QPushButton::clicked, this, &Frame::announce);
    connect(this, &platform::Form::activated, this, [this] {
        // A test opens as new, its focus on the first answer.
        m_controls.answers.constFirst()->setFocus(Qt::OtherFocusReason);
        m_announceWhenActive = true;
    });
    // The result box takes the focus after the last answer, or by a click;
    // Tab passes it by, as it passes the other text boxes.
    controls.result->setFocusPolicy(Qt::ClickFocus);
    connect(controls.help, &QToolButton::clicked, this, &Frame::RxSpeedButton1Click);
}

void Frame::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1) {
        for (const AnswerKey &key : std::as_const(m_answerKeys)) {
            if (!key.keys.contains(typed, Qt::CaseInsensitive))
                continue;
            if (key.button->isEnabled() && key.button->isVisible())
                key.button->click();
            event->accept(); // an answer key never does anything else
            return;
        }
    }
    platform::Form::keyPressEvent(event);
}

bool Frame::showsResult() const
{
    // Once no answer can be given, the window shows the result.
    return std::none_of(m_controls.answers.cbegin(), m_controls.answers.cend(),
                        [](const QPushButton *b) { return b->isEnabled(); });
}

QString Frame::sentences(const QStringList &parts)
{
    QStringList said;
    for (QString part : parts) {
        part = part.simplified();
        if (part.isEmpty())
            continue;
        if (!QStringLiteral(".?!:;…").contains(part.back()))
            part += u'.';
        said.append(part);
    }
    return said.join(u' ');
}

QString Frame::questionHeading() const
{
    return QStringLiteral("Вопрос %1 из %2").arg(questionOnScreen()).arg(m_setup.questionCount);
}

QString Frame::spokenQuestion() const
{
    return sentences({questionHeading(), m_controls.question->toPlainText(), spokenOptions()});
}

void Frame::announce()
{
    QTextEdit *box = m_controls.question;
    const QString shown = box->toPlainText();
    const bool result = showsResult();
    platform::setAccessibleName(box, result ? QStringLiteral("Результат теста") : questionHeading());
    // At the result a click may put the focus on this box, and a screen
    // reader presenting the focus reads a description besides the text: the
    // result would be heard twice.
    platform::setAccessibleDescription(box, result ? QString() : shown);
    platform::Announcer::of(this)->say(
        result ? sentences({shown, m_controls.statusBar->panelText(2), spokenResult()}) : spokenQuestion());
}

bool Frame::event(QEvent *event)
{
    // A test that has just opened is announced once it is the active window
    // and its focus is set, so that the screen reader says the question
    // after the window's title and the focused button, not before them.
    if (event->type() == QEvent::WindowActivate && m_announceWhenActive) {
        m_announceWhenActive = false;
        QTimer::singleShot(0, this, &Frame::announce);
    }
    return platform::Form::event(event);
}

bool Frame::focusNextPrevChild(bool next)
{
    // While an answer is taken, a focused answer button that becomes
    // disabled keeps the focus until placeFocus() gives it a place; Qt
    // would pass it on to the next button, "Выход из теста".
    if (m_answering)
        return true;
    return platform::Form::focusNextPrevChild(next);
}

void Frame::placeFocus(QWidget *focusedBefore)
{
    if (!focusedBefore || (focusedBefore->isEnabled() && focusedBefore->isVisible()))
        return;
    // The focus never lands by itself on a button that leaves or restarts:
    // one stray Space or Enter would throw the answers away.
    if (showsResult()) {
        // At the result nothing keeps the focus, so a stray Space or Enter
        // does nothing and Tab starts again from the top. A focused text box
        // would have a screen reader read its line on top of the result
        // the window announces.
        focusedBefore->clearFocus();
        return;
    }
    // The nearest answer above that still acts (rows are listed top down).
    const auto acts = [](const QPushButton *b) { return b->isEnabled() && b->isVisible(); };
    const auto &answers = m_controls.answers;
    for (auto i = answers.indexOf(focusedBefore); i >= 0; --i) {
        if (acts(answers[i])) {
            answers[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const auto first = std::find_if(answers.cbegin(), answers.cend(), acts);
    if (first != answers.cend())
        (*first)->setFocus(Qt::OtherFocusReason);
}

void Frame::answerPress(int code)
{
    QWidget *focused = focusWidget();
    m_answering = true;
    m_state.Answer = code;
    if (advancesCounter())
        ++m_state.Counter;
    if (writesQuestionPanel())
        showQuestionNumber();
    Analis();
    m_answering = false;
    placeFocus(focused);
    announce();
}

void Frame::showQuestionNumber()
{
    m_controls.statusBar->setPanelText(1, platform::text(m_setup.questionPrefix) + QString::number(m_state.Counter));
}

void Frame::showPoints()
{
    m_controls.statusBar->setPanelText(2, platform::text(pointsPrefix) + QString::number(m_state.Points));
}

void Frame::setQuestionNavy(bool navy)
{
    setNavy(m_controls.question, navy);
}

void Frame::setNavy(QTextEdit *box, bool navy)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, navy ? QColor(0, 0, 128) : QColor(Qt::black));
    box->setPalette(pal);
}

void Frame::setAnswersEnabled(bool enabled)
{
    for (QPushButton *b : std::as_const(m_controls.answers))
        b->setEnabled(enabled);
}

void Frame::leaveTest()
{
    m_state.ExitProgram = false;
    close();
}

void Frame::leaveProgram(Closing order)
{
    m_state.ExitProgram = true;
    if (order == Closing::MainWindowFirst) {
        m_mainWindow->close();
        close();
    } else {
        close();
        m_mainWindow->close();
    }
}

void Frame::FormClose()
{
    if (!m_state.ExitProgram)
        m_mainWindow->show();
}

void Frame::RxSpeedButton1Click()
{
    platform::Application::helpContext(helpContext(), this);
}

} // namespace quiz
