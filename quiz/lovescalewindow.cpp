/*
 * Builds the love scale window from its generated layout, hands the controls to the shared test
 * window, and fills the question and result boxes from the current run. The spoken result is read
 * back from the result box, so it follows whatever drawRun() last put there.
 */
#include "quiz/lovescalewindow.h"

#include "platform/text/text.h"
#include "quiz/helptopics.h"
#include "ui_lovescalewindow.h"

namespace lovescale {

LoveScaleWindow::LoveScaleWindow(QWidget *mainWindow)
    : quiz::TestWindow({.rules = scoring::rules, .helpTopic = helptopics::loveScale, .questionPanelWidth = 300}, mainWindow)
    , m_ui(std::make_unique<Ui::LoveScaleWindow>())
{
    m_ui->setupUi(this);
    // Needs setupUi() first: until then width() and height() are not the layout's.
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2, m_ui->answerButton3, m_ui->answerButton4},
        .answerKeys = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

// Defined here, where the generated header makes Ui::LoveScaleWindow complete; unique_ptr cannot
// delete the type the class header only declares.
LoveScaleWindow::~LoveScaleWindow() = default;

void LoveScaleWindow::drawRun()
{
    const quiz::Run &now = run();
    if (now.finished) {
        showText(m_ui->questionBox, platform::text(data::congratulation));
        showText(m_ui->resultBox, platform::text(data::key));
    } else {
        // Questions count from 1, so question 14 reads statements[13]; a 0 would wrap to a huge
        // index.
        showText(m_ui->questionBox, platform::text(data::statements[std::size_t(now.question - 1)]));
        showText(m_ui->resultBox, platform::text(data::invitation));
    }
}

QString LoveScaleWindow::spokenResult() const
{
    return m_ui->resultBox->toPlainText();
}

} // namespace lovescale
