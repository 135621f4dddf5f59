#pragma once

#include "testwindows/testwindow.h"

#include <memory>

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
    using quiz::TestWindow::answerButton;
    using quiz::TestWindow::optionBox;

private:
    std::unique_ptr<Ui::MultipleChoiceWindow> m_ui;
};

} // namespace multiplechoice
