/*
 * Runs a test of lettered options in one window: Q() puts a question and its options on screen,
 * Analis() scores the answer and picks what comes next, and Finish() shows the interpretation of
 * the total. The constructor hands the namespace-level state and the controls to quiz::Frame, then
 * calls FormCreate() to start the run. Step does more than number the question: it also encodes
 * the second and third pick of question 3, and the scoring functions decode it.
 */
#include "quiz/test1.h"

#include "platform/accessible.h"
#include "quiz/scoring.h"
#include "ui_test1.h"

namespace test1 {

int Step = 0;
int Answer = 0;
int Points = 0;
bool ExitProgram = false;

namespace {
constexpr quiz::FrameSetup multipleChoice{data::questionCount, 302, 280, quiz::questionPrefix};
constexpr int firstOptionalRow = 4; // rows Г … К are disabled when a question does not use them

// The letter of row 1 … 10 (Й is skipped).
QChar letterOf(int row)
{
    // The row must be 1 to 10, as it indexes the string at row - 1: row 4 gives Г and row 10 gives
    // К.
    return QStringLiteral("АБВГДЕЖЗИК").at(row - 1);
}
}

TForm3::TForm3(QWidget *mainWindow)
    : quiz::Frame({Step, Answer, Points, Counter, ExitProgram}, multipleChoice, mainWindow)
    , m_ui(std::make_unique<Ui::TForm3>())
{
    m_ui->setupUi(this);
    setClientSize(536, 519);
    polishControls();
    m_ui->Label1->setText(platform::text(data::source));
    m_boxes = {m_ui->Memo2, m_ui->Memo3, m_ui->Memo4, m_ui->Memo5, m_ui->Memo6,
               m_ui->Memo7, m_ui->Memo8, m_ui->Memo9, m_ui->Memo10, m_ui->Memo11};
    // Button4 and Button5 leave the test and the program, so row 4 is Button6 and row 10 is
    // Button12. The order must match m_boxes, since both are indexed by row.
    m_buttons = {m_ui->Button1, m_ui->Button2, m_ui->Button3, m_ui->Button6, m_ui->Button7,
                 m_ui->Button8, m_ui->Button9, m_ui->Button10, m_ui->Button11, m_ui->Button12};
    bindControls({m_ui->Memo1, m_ui->StatusBar1, m_ui->RxSpeedButton1, m_ui->Button13,
                  {m_buttons.begin(), m_buttons.end()}, m_ui->Result});

    // Row letters and digits; 0 is the tenth row, К.
    const auto keys = [](int row) { return letterOf(row) + QString::number(row % 10); };
    wire<TForm3>({{m_ui->Button1, &TForm3::Button1Click, keys(1)},
                  {m_ui->Button2, &TForm3::Button2Click, keys(2)},
                  {m_ui->Button3, &TForm3::Button3Click, keys(3)},
                  {m_ui->Button6, &TForm3::Button6Click, keys(4)},
                  {m_ui->Button7, &TForm3::Button7Click, keys(5)},
                  {m_ui->Button8, &TForm3::Button8Click, keys(6)},
                  {m_ui->Button9, &TForm3::Button9Click, keys(7)},
                  {m_ui->Button10, &TForm3::Button10Click, keys(8)},
                  {m_ui->Button11, &TForm3::Button11Click, keys(9)},
                  {m_ui->Button12, &TForm3::Button12Click, keys(10)},
                  {m_ui->Button4, &TForm3::Button4Click},
                  {m_ui->Button5, &TForm3::Button5Click}});

    // This comes last because Q() writes through m_boxes and m_buttons, which must be filled by
    // now.
    FormCreate();
}

// Defined here, where ui_test1.h makes Ui::TForm3 complete; unique_ptr needs that to delete it.
TForm3::~TForm3() = default;

// Q(1) … Q(20): the question, its options, and exactly its rows available.
void TForm3::Q(int number)
{
    Step = number;
    const quiz::Question &q = data::questions[std::size_t(number - 1)];
    m_ui->Memo1->setPlainText(platform::text(q.text));
    for (int row = 1; row <= quiz::maxRows; ++row) {
        const bool used = row <= q.rows;
        const QString option = used ? platform::text(q.options[std::size_t(row - 1)].text) : QString();
        optionBox(row)->setPlainText(option);
        platform::setAccessibleDescription(answerButton(row), option);
        // With five rows in use, buttons 1 to 5 are enabled and 6 to 10 disabled.
        if (used || row >= firstOptionalRow)
            answerButton(row)->setEnabled(used);
    }
}

void TForm3::FormCreate()
{
    // Question 1 sets every row: its options, the rest empty and disabled.
    Q(1);
    Counter = 1;
    showQuestionNumber();
    setQuestionNavy(false);
    m_ui->Panel1->hide();
    Points = 0;
}

void TForm3::Analis()
{
    // Points does not include this answer yet; after the last one, Finish() calls showPoints()
    // again with the total.
    showPoints();
    // Scored before Step moves on, since an option's weight depends on the question being
    // answered.
    Points += scoring::points(Step, Answer);
    const int next = scoring::nextStep(Step);
    // The pick steps are caught before Q(), which indexes the questions by its argument and
    // redraws the screen. A second or third pick only changes Step.
    if (next == quiz::finished)
        Finish(Points);
    else if (next == secondPick)
        Q3_1();
    else if (next == thirdPick)
        Q3_2();
    else
        Q(next);
}

QString TForm3::spokenQuestion() const
{
    // The second and third pick leave the screen as it was: only which
    // pick is due is new.
    if (const int pick = scoring::pick(Step); pick > 1)
        return sentences({questionHeading()
                          + QStringLiteral(", выбор %1 из %2").arg(pick).arg(scoring::picksOf(scoring::question(Step)))});
    return quiz::Frame::spokenQuestion();
}

QString TForm3::spokenOptions() const
{
    // Read back from the boxes, so the rows Q() left empty are skipped and the others keep their
    // own letters.
    QStringList options;
    for (int row = 1; row <= quiz::maxRows; ++row) {
        if (const QString option = optionBox(row)->toPlainText(); !option.isEmpty())
            options.append(letterOf(row) + QStringLiteral(") ") + option);
    }
    return options.join(QStringLiteral("; "));
}

QString TForm3::spokenResult() const
{
    return m_ui->Result->toPlainText();
}

void TForm3::Finish(int total)
{
    showPoints();
    // Nothing under the result panel may take an answer, by mouse, key or
    // assistive technology.
    for (int row = 1; row <= quiz::maxRows; ++row) {
        answerButton(row)->setEnabled(false);
        platform::setAccessibleDescription(answerButton(row), QString());
        if (row >= firstOptionalRow)
            optionBox(row)->clear();
    }
    setQuestionNavy(true);
    setNavy(m_ui->Result, true);
    m_ui->Memo1->setPlainText(platform::text(data::congratulation));
    m_ui->Panel1->show();
    // When no band holds the total, Result keeps its earlier text.
    if (const quiz::Band *band = quiz::bandFor(data::bands, total))
        m_ui->Result->setPlainText(platform::text(band->text));
}

} // namespace test1
