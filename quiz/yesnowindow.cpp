/*
 * Fits the yes-no tables to the shared test window. The constructor hands the base its settings
 * and then its controls; from there the base runs the test and calls back to have the question box
 * drawn.
 */
#include "quiz/yesnowindow.h"

#include "platform/text/text.h"
#include "quiz/helptopics.h"
#include "ui_yesnowindow.h"

namespace yesno {

YesNoWindow::YesNoWindow(QWidget *mainWindow)
    : quiz::TestWindow({.rules = scoring::rules,
                        .helpTopic = helptopics::yesNo,
                        .questionPanelWidth = 270,
                        .questionPrefix = questionPrefix,
                        .closing = quiz::Closing::TestWindowFirst},
                       mainWindow)
    , m_ui(std::make_unique<Ui::YesNoWindow>())
{
    m_ui->setupUi(this);
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    m_ui->sourceLabel->setText(platform::text(data::source));
    // Comes last because it draws at once, through drawRun(), which needs the widgets made by
    // setupUi(). The first button gives code 1, yes, and is pressed by Д or 1.
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2},
        .answerKeys = {QStringLiteral("д1"), QStringLiteral("н2")},
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

YesNoWindow::~YesNoWindow() = default;

void YesNoWindow::drawRun()
{
    const quiz::Run &now = run();
    // Questions count from 1 and the table from 0: question 23 is at index 22.
    if (!now.finished)
        showText(m_ui->questionBox, platform::text(data::questions[std::size_t(now.question - 1)].text));
    else if (const quiz::Band *band = quiz::bandFor(data::bands, now.points))
        showText(m_ui->questionBox, platform::text(band->text));
}

} // namespace yesno
