#include "quiz/multiplechoicewindow.h"

#include "platform/widgets/accessible.h"
#include "platform/text/text.h"
#include "quiz/helptopics.h"
#include "ui_multiplechoicewindow.h"

namespace multiplechoice {

namespace {
constexpr int firstOptionalRow = 4; // every question uses rows А, Б and В

// The letter of row 1 … 10 (Й is skipped).
QChar letterOf(int row)
{
    return QChar(quiz::texts::rowLetters[std::size_t(row - 1)]);
}
}

MultipleChoiceWindow::MultipleChoiceWindow(QWidget *mainWindow)
    : quiz::TestWindow({.rules = scoring::rules, .helpTopic = helptopics::multipleChoice, .questionPanelWidth = 280}, mainWindow)
    , m_ui(std::make_unique<Ui::MultipleChoiceWindow>())
{
    m_ui->setupUi(this);
    setClientSize(width(), height()); // as the layout sets it
    polishControls();
    m_ui->sourceLabel->setText(platform::text(data::source));
    m_boxes = {m_ui->optionBox1, m_ui->optionBox2, m_ui->optionBox3, m_ui->optionBox4, m_ui->optionBox5,
               m_ui->optionBox6, m_ui->optionBox7, m_ui->optionBox8, m_ui->optionBox9, m_ui->optionBox10};
    // Row letters and digits; 0 is the tenth row, К.
    QStringList keys;
    for (int row = 1; row <= quiz::maxRows; ++row)
        keys.append(letterOf(row) + QString::number(row % 10));
    bindControls({
        .question = m_ui->questionBox,
        .answers = {m_ui->answerButton1, m_ui->answerButton2, m_ui->answerButton3, m_ui->answerButton4,
                    m_ui->answerButton5, m_ui->answerButton6, m_ui->answerButton7, m_ui->answerButton8,
                    m_ui->answerButton9, m_ui->answerButton10},
        .answerKeys = keys,
        .restart = m_ui->restartButton,
        .leaveTest = m_ui->leaveTestButton,
        .leaveProgram = m_ui->quitButton,
        .help = m_ui->helpButton,
        .statusBar = m_ui->statusBar,
    });
}

MultipleChoiceWindow::~MultipleChoiceWindow() = default;

// The question and its options; a later pick of the same question leaves
// the screen as it is. Only the rows the question offers take an answer, and
// none under the result panel, by mouse, key or assistive technology.
void MultipleChoiceWindow::drawRun()
{
    const quiz::Run &now = run();
    const quiz::Question &q = data::questions[std::size_t(now.question - 1)];
    for (int row = 1; row <= quiz::maxRows; ++row) {
        const bool used = row <= q.rows;
        const QString option = used ? platform::text(q.options[std::size_t(row - 1)].text) : QString();
        // The result leaves the first rows' options behind its panel.
        if (!now.finished || row >= firstOptionalRow)
            showText(optionBox(row), now.finished ? QString() : option);
        platform::setAccessibleDescription(answerButton(row), now.finished ? QString() : option);
    }
    m_ui->resultPanel->setVisible(now.finished);
    if (now.finished) {
        showText(m_ui->questionBox, platform::text(data::congratulation));
        if (const quiz::Band *band = quiz::bandFor(data::bands, now.points))
            showText(m_ui->resultBox, platform::text(band->text));
    } else {
        showText(m_ui->questionBox, platform::text(q.text));
    }
}

bool MultipleChoiceWindow::offers(int row) const
{
    return row >= 1 && row <= data::questions[std::size_t(run().question - 1)].rows;
}

QString MultipleChoiceWindow::spokenQuestion() const
{
    // The second and third pick leave the screen as it was: only which
    // pick is due is new.
    if (const quiz::Run &now = run(); now.pick > 1)
        return sentences({questionHeading()
                          + platform::text(quiz::texts::pickOf) + QString::number(now.pick)
                          + platform::text(quiz::texts::headingOf) + QString::number(scoring::picksOf(now.question))});
    return quiz::TestWindow::spokenQuestion();
}

QString MultipleChoiceWindow::spokenOptions() const
{
    QStringList options;
    for (int row = 1; row <= quiz::maxRows; ++row) {
        if (const QString option = optionBox(row)->toPlainText(); !option.isEmpty())
            options.append(letterOf(row) + QStringLiteral(") ") + option);
    }
    return options.join(QStringLiteral("; "));
}

QString MultipleChoiceWindow::spokenResult() const
{
    return m_ui->resultBox->toPlainText();
}

} // namespace multiplechoice
