#include "quiz/frame.h"

#include "platform/application.h"
#include "platform/glyphbutton.h"
#include "platform/statusbar.h"

#include <QPushButton>
#include <QTextEdit>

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
    bar->setPanelName(1, QStringLiteral("Номер вопроса"));
    bar->setPanelName(2, QStringLiteral("Очки"));
    controls.help->setAccessibleName(QStringLiteral("Справка"));
    controls.help->setToolTip(QStringLiteral("Справка"));
    connect(controls.restart, &QPushButton::clicked, this, &Frame::FormCreate);
    connect(controls.help, &QToolButton::clicked, this, &Frame::RxSpeedButton1Click);
}

void Frame::answerPress(int code)
{
    m_state.Answer = code;
    if (advancesCounter())
        ++m_state.Counter;
    if (writesQuestionPanel())
        showQuestionNumber();
    Analis();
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
    QPalette pal = m_controls.question->palette();
    pal.setColor(QPalette::Text, navy ? QColor(0, 0, 128) : QColor(Qt::black));
    m_controls.question->setPalette(pal);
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
