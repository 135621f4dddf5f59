#pragma once

#include "quiz/testwindow.h"

#include <array>
#include <memory>

class QTextEdit;

namespace Ui {
class MultipleChoiceWindow;
}

namespace multiplechoice {

// The multiple-choice test "Ты и секс": up to ten lettered options a
// question, each with its weight, and question 3 taking three picks.
class MultipleChoiceWindow : public quiz::TestWindow
{
    Q_OBJECT

public:
    explicit MultipleChoiceWindow(QWidget *mainWindow);
    ~MultipleChoiceWindow() override;

    const Ui::MultipleChoiceWindow &ui() const { return *m_ui; }
    // Option box and answer button of row 1 … 10 (А … К).
    QTextEdit *optionBox(int row) const { return m_boxes[std::size_t(row - 1)]; }
    using quiz::TestWindow::answerButton;

protected:
    void drawRun() override;
    bool offers(int row) const override;
    QString spokenQuestion() const override;
    QString spokenOptions() const override;
    QString spokenResult() const override;

private:
    std::unique_ptr<Ui::MultipleChoiceWindow> m_ui;
    std::array<QTextEdit *, quiz::maxRows> m_boxes{};
};

} // namespace multiplechoice
