#pragma once

#include "quiz/frame.h"
#include "quiz/scoring.h"
#include "quiz/test2.h"

#include <array>
#include <memory>

class QTextEdit;

namespace Ui {
class TForm3;
}

// The multiple-choice test "Ты и секс".
namespace test1 {

// The test's state. Its question counter is the love scale test's own,
// shared: only one test window is open at a time.
using test2::Counter;
extern int Step;
extern int Answer;
extern int Points;
extern bool ExitProgram;

// Step while the second and third pick of question 3 are taken.
inline constexpr int secondPick = scoring::pickStep(3, 2);
inline constexpr int thirdPick = scoring::pickStep(3, 3);

class TForm3 : public quiz::Frame
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *mainWindow);
    ~TForm3() override;

    void FormCreate() override;
    void Button1Click() { answerPress(1); }
    void Button2Click() { answerPress(2); }
    void Button3Click() { answerPress(3); }
    void Button6Click() { answerPress(4); }
    void Button7Click() { answerPress(5); }
    void Button8Click() { answerPress(6); }
    void Button9Click() { answerPress(7); }
    void Button10Click() { answerPress(8); }
    void Button11Click() { answerPress(9); }
    void Button12Click() { answerPress(10); }
    void Button4Click() { leaveTest(); }
    void Button5Click() { leaveProgram(Closing::MainWindowFirst); }

    const Ui::TForm3 &ui() const { return *m_ui; }
    // Option box and answer button of row 1 … 10 (А … К).
    QTextEdit *optionBox(int row) const { return m_boxes[std::size_t(row - 1)]; }
    QPushButton *answerButton(int row) const { return m_buttons[std::size_t(row - 1)]; }

protected:
    void Analis() override;
    // The three picks of question 3 count as one question.
    bool advancesCounter() const override { return scoring::advancesCounter(Step); }
    bool writesQuestionPanel() const override { return scoring::writesQuestionPanel(Step); }
    int questionOnScreen() const override { return scoring::question(Step); }
    QString spokenQuestion() const override;
    QString spokenOptions() const override;
    QString spokenResult() const override;

private:
    void Q(int number);
    void Q3_1() { Step = secondPick; }
    void Q3_2() { Step = thirdPick; }
    void Finish(int total);

    std::unique_ptr<Ui::TForm3> m_ui;
    std::array<QTextEdit *, 10> m_boxes{};
    std::array<QPushButton *, 10> m_buttons{};
};

} // namespace test1
