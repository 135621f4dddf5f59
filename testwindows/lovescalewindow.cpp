/*
 * Builds the love scale window from its form and hands the controls to quiz::TestWindow, which
 * runs the test.
 */
#include "testwindows/lovescalewindow.h"

#include "ui_lovescalewindow.h"

namespace lovescale {

LoveScaleWindow::LoveScaleWindow(QWidget *mainWindow)
    : quiz::TestWindow({.test = quiz::TestId::LoveScale, .questionPanelWidth = 300}, mainWindow)
    , m_ui(std::make_unique<Ui::LoveScaleWindow>())
{
    m_ui->setupUi(this);
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    // Needs setupUi() first, as it uses these pointers at once. List order sets the answer codes:
    // answerButton1 gives 1, answerButton4 gives 4.
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2, m_ui->answerButton3, m_ui->answerButton4},
        .lower = m_ui->resultBox,
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

LoveScaleWindow::~LoveScaleWindow() = default;

} // namespace lovescale
