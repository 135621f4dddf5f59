#pragma once

#include "testwindows/testwindow.h"

#include <memory>

namespace Ui {
class YesNoWindow;
}

namespace yesno {

// This test writes two blanks after "№".
inline constexpr std::string_view questionPrefix = quiz::texts::questionPrefixTwoBlanks;

// The yes-no test "Насколько сильно ваше сексуальное влечение?": a point
// for each keyed answer, and the result in the question box.
class YesNoWindow : public quiz::TestWindow
{
    Q_OBJECT

public:
    explicit YesNoWindow(QWidget *mainWindow);
    ~YesNoWindow() override;

    const Ui::YesNoWindow &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::YesNoWindow> m_ui;
};

} // namespace yesno
