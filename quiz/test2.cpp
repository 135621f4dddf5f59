/*
 * Runs a test of statements that are all answered on one scale: Q() shows a statement, Analis()
 * adds the answer's points and moves on, and Finish() closes the run. Memo2 holds the invitation
 * during the run and the key at the end, which is also what spokenResult() returns. The
 * constructor must bind the controls before FormCreate() fills them.
 */
#include "quiz/test2.h"

#include "quiz/scoring.h"
#include "ui_test2.h"

namespace test2 {

int Step = 0;
int Answer = 0;
int Points = 0;
// The multiple-choice test counts its questions in this same variable, so each of the two sets it
// to 1 in its FormCreate().
int Counter = 0;
bool ExitProgram = false;

namespace {
constexpr quiz::FrameSetup loveScale{data::questionCount, 301, 300, quiz::questionPrefix};
}

TForm2::TForm2(QWidget *mainWindow)
    : quiz::Frame({Step, Answer, Points, Counter, ExitProgram}, loveScale, mainWindow)
    , m_ui(std::make_unique<Ui::TForm2>())
{
    m_ui->setupUi(this);
    setClientSize(536, 302);
    polishControls();
    bindControls({m_ui->Memo1, m_ui->StatusBar1, m_ui->RxSpeedButton1, m_ui->Button7,
                  {m_ui->Button1, m_ui->Button2, m_ui->Button3, m_ui->Button4}, m_ui->Memo2});

    wire<TForm2>({{m_ui->Button1, &TForm2::Button1Click, QStringLiteral("1")},
                  {m_ui->Button2, &TForm2::Button2Click, QStringLiteral("2")},
                  {m_ui->Button3, &TForm2::Button3Click, QStringLiteral("3")},
                  {m_ui->Button4, &TForm2::Button4Click, QStringLiteral("4")},
                  {m_ui->Button5, &TForm2::Button5Click},
                  {m_ui->Button6, &TForm2::Button6Click}});

    FormCreate();
}

TForm2::~TForm2() = default;

// Q(1) … Q(14): each statement in turn; the first also zeroes the points.
void TForm2::Q(int number)
{
    Step = number;
    if (number == 1)
        Points = 0;
    // Statements are numbered from 1 but stored from 0: statement 14 is at index 13.
    m_ui->Memo1->setPlainText(platform::text(data::statements[std::size_t(number - 1)]));
}

void TForm2::FormCreate()
{
    Q(1);
    Counter = 1;
    if (Step < data::questionCount)
        showQuestionNumber();
    Points = 0;
    setAnswersEnabled(true);
    setQuestionNavy(false);
    m_ui->Memo2->setPlainText(platform::text(data::invitation));
}

void TForm2::Analis()
{
    showPoints();
    Points += scoring::points(Answer);
    // Step stays at the last statement when the run finishes; FormCreate() brings it back to 1.
    if (const int next = scoring::nextStep(Step); next != quiz::finished)
        Q(next);
    else
        Finish();
}

QString TForm2::spokenResult() const
{
    return m_ui->Memo2->toPlainText();
}

void TForm2::Finish()
{
    showPoints();
    setAnswersEnabled(false);
    setQuestionNavy(true);
    m_ui->Memo1->setPlainText(platform::text(data::congratulation));
    m_ui->Memo2->clear();
    // The whole key is shown whatever the total is; no band is looked up here.
    m_ui->Memo2->setPlainText(platform::text(data::key));
}

} // namespace test2
