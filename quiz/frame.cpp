#include "quiz/frame.h"

#include "platform/application.h"
#include "platform/glyphbutton.h"
#include "platform/statusbar.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace quiz {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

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
    connect(this, &platform::Form::activated, this, &Frame::announce);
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

void Frame::announce()
{
    // Once no answer can be given, the box holds the result.
    const bool result = std::none_of(m_controls.answers.cbegin(), m_controls.answers.cend(),
                                     [](const QPushButton *b) { return b->isEnabled(); });
    const QString what = result ? QStringLiteral("Результат теста")
                                : QStringLiteral("Вопрос %1 из %2").arg(questionOnScreen()).arg(m_setup.questionCount);
    QTextEdit *box = m_controls.question;
    const QString shown = box->toPlainText();
    box->setAccessibleName(what);
    box->setAccessibleDescription(shown);
    // The screen reader presents a change of the focused control's
    // description, so the person hears the new question where they are.
    QWidget *focused = focusWidget();
    if (!focused || focused == box || (m_answersDescribed && m_controls.answers.contains(focused)))
        return;
    focused->setAccessibleDescription(what + QStringLiteral(": ") + shown);
}

void Frame::answerPress(int code)
{
    m_state.Answer = code;
    if (advancesCounter())
        ++m_state.Counter;
    if (writesQuestionPanel())
        showQuestionNumber();
    Analis();
    announce();
}

void Frame::showQuestionNumber()
{
    m_controls.statusBar->setPanelText(1, text(m_setup.questionPrefix) + QString::number(m_state.Counter));
}

void Frame::showPoints()
{
    m_controls.statusBar->setPanelText(2, text(pointsPrefix) + QString::number(m_state.Points));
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
    platform::Application::helpContext(m_setup.helpContext);
}

} // namespace quiz
