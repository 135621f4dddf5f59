/*
 * Builds the multiple-choice window with its ten answer rows and leaves running the test to
 * quiz::TestWindow.
 */
#include "testwindows/multiplechoicewindow.h"

#include "ui_multiplechoicewindow.h"

namespace multiplechoice {

MultipleChoiceWindow::MultipleChoiceWindow(QWidget *mainWindow)
    : quiz::TestWindow({.test = quiz::TestId::MultipleChoice, .questionPanelWidth = 280}, mainWindow)
    , m_ui(std::make_unique<Ui::MultipleChoiceWindow>())
{
    m_ui->setupUi(this);
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    // Both lists must keep row order and equal length: draw() pairs options[i] with answers[i],
    // and a button's code is its index plus one, so optionBox3 describes answerButton3, which
    // gives code 3.
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2, m_ui->answerButton3, m_ui->answerButton4,
                    m_ui->answerButton5, m_ui->answerButton6, m_ui->answerButton7, m_ui->answerButton8,
                    m_ui->answerButton9, m_ui->answerButton10},
        .lower = m_ui->resultBox,
        .options = {m_ui->optionBox1, m_ui->optionBox2, m_ui->optionBox3, m_ui->optionBox4, m_ui->optionBox5,
                    m_ui->optionBox6, m_ui->optionBox7, m_ui->optionBox8, m_ui->optionBox9, m_ui->optionBox10},
        .resultPanel = m_ui->resultPanel,
        .source = m_ui->sourceLabel,
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

// Defined here, where Ui::MultipleChoiceWindow is complete, because unique_ptr needs the full type
// to delete it.
MultipleChoiceWindow::~MultipleChoiceWindow() = default;

} // namespace multiplechoice
