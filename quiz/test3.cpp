/*
 * Runs a yes-no test in which the question and the final interpretation share one text box.
 * Analis() scores the answer against the current question, then either shows the next one through
 * Q() or passes the total to Finish(), which looks up its band. FormCreate() resets the state and
 * the controls for a new run.
 */
#include "quiz/test3.h"

#include "quiz/scoring.h"
#include "ui_test3.h"

namespace test3 {

int Step = 0;
int Answer = 0;
int Points = 0;
int Counter = 0;
bool ExitProgram = false;

namespace {
// This questionPrefix is the test's own, with two blanks; the constructor's first panel text uses
// quiz::questionPrefix instead.
constexpr quiz::FrameSetup yesNo{data::questionCount, 303, 270, questionPrefix};
}

TForm4::TForm4(QWidget *mainWindow)
    : quiz::Frame({Step, Answer, Points, Counter, ExitProgram}, yesNo, mainWindow)
    , m_ui(std::make_unique<Ui::TForm4>())
{
    m_ui->setupUi(this);
    setClientSize(537, 217);
    polishControls();
    m_ui->Label1->setText(platform::text(data::source));
    // Memo1 is given twice, as the question box and as the result box.
    bindControls({m_ui->Memo1, m_ui->StatusBar1, m_ui->RxSpeedButton1, m_ui->Button5,
                  {m_ui->Button1, m_ui->Button2}, m_ui->Memo1});
    // As laid out, before the reset writes its own text.
    m_ui->StatusBar1->setPanelText(1, platform::text(quiz::questionPrefix));

    wire<TForm4>({{m_ui->Button1, &TForm4::Button1Click, QStringLiteral("д1")},
                  {m_ui->Button2, &TForm4::Button2Click, QStringLiteral("н2")},
                  {m_ui->Button3, &TForm4::Button3Click},
                  {m_ui->Button4, &TForm4::Button4Click}});

    FormCreate();
}

TForm4::~TForm4() = default;

// Q(1) … Q(23): one question each.
void TForm4::Q(int number)
{
    Step = number;
    m_ui->Memo1->setPlainText(platform::text(data::questions[std::size_t(number - 1)].text));
}

void TForm4::FormCreate()
{
    ExitProgram = false;
    Points = 0;
    Q(1);
    setAnswersEnabled(true);
    setQuestionNavy(false);
    Counter = 1;
    if (Step < data::questionCount)
        showQuestionNumber();
}

void TForm4::Analis()
{
    showPoints();
    // The key differs by question, so this must run before Q() changes Step.
    Points += scoring::points(Step, Answer);
    if (const int next = scoring::nextStep(Step); next != quiz::finished)
        Q(next);
    else
        Finish(Points);
}

void TForm4::Finish(int total)
{
    showPoints();
    setAnswersEnabled(false);
    setQuestionNavy(true);
    // The interpretation overwrites the last question; with no matching band, that question stays
    // on screen.
    if (const quiz::Band *band = quiz::bandFor(data::bands, total))
        m_ui->Memo1->setPlainText(platform::text(band->text));
}

} // namespace test3
