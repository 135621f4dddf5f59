/*
 * Sets up the yes-no test's window: the base class is given the test's data, the form is built,
 * and its widgets are then bound to quiz::TestWindow, which keeps the run.
 */
#include "testwindows/yesnowindow.h"

#include "ui_yesnowindow.h"

namespace yesno {

YesNoWindow::YesNoWindow(QWidget *mainWindow)
    : quiz::TestWindow(
          {.test = quiz::TestId::YesNo, .questionPanelWidth = 270, .closing = quiz::Closing::TestWindowFirst},
          mainWindow)
    , m_ui(std::make_unique<Ui::YesNoWindow>())
{
    m_ui->setupUi(this);
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    // Needs the widgets setupUi() made. The controls not named keep their nullptr or empty
    // defaults.
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2},
        .source = m_ui->sourceLabel,
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

// Defined here, where Ui::YesNoWindow is complete and unique_ptr can delete it.
YesNoWindow::~YesNoWindow() = default;

} // namespace yesno
