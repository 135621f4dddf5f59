/*
 * Declares the window of the yes-no test and its namespace-level state. The two answer buttons
 * pass codes 1 and 2 to answerPress(), and Analis() carries the run forward from there.
 */
#pragma once

#include "quiz/frame.h"

#include <memory>

namespace Ui {
class TForm4;
}

// The yes-no test "Насколько сильно ваше сексуальное влечение?".
namespace test3 {

extern int Step;
extern int Answer;
extern int Points;
// Separate from the counter the other two tests share.
extern int Counter;
extern bool ExitProgram;

// This test writes two blanks after "№".
inline constexpr std::string_view questionPrefix = "Вы отвечаете на вопрос №  ";

class TForm4 : public quiz::Frame
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *mainWindow);
    ~TForm4() override;

    void FormCreate() override;
    void Button1Click() { answerPress(1); }
    void Button2Click() { answerPress(2); }
    void Button3Click() { leaveTest(); }
    // The other two tests pass MainWindowFirst here.
    void Button4Click() { leaveProgram(Closing::TestWindowFirst); }

    const Ui::TForm4 &ui() const { return *m_ui; }

protected:
    void Analis() override;

private:
    void Q(int number);
    void Finish(int total);

    std::unique_ptr<Ui::TForm4> m_ui;
};

} // namespace test3
