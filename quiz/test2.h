#pragma once

#include "quiz/frame.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The love scale test "Любишь или любит?".
namespace test2 {

// The test's state. Counter is shared with the multiple-choice test, which
// is safe because only one test window is open at a time.
extern int Step;
extern int Answer;
extern int Points;
extern int Counter;
extern bool ExitProgram;

class TForm2 : public quiz::Frame
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *mainWindow);
    ~TForm2() override;

    void FormCreate() override;
    void Button1Click() { answerPress(1); }
    void Button2Click() { answerPress(2); }
    void Button3Click() { answerPress(3); }
    void Button4Click() { answerPress(4); }
    void Button5Click() { leaveTest(); }
    void Button6Click() { leaveProgram(Closing::MainWindowFirst); }

    const Ui::TForm2 &ui() const { return *m_ui; }

protected:
    void Analis() override;
    QString spokenResult() const override;

private:
    void Q(int number);
    void Finish();

    std::unique_ptr<Ui::TForm2> m_ui;
};

} // namespace test2
