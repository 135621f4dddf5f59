#pragma once

#include "core/testview.h"
#include "core/texts.h"
#include "platform/widgets/window.h"

#include <QList>
#include <QString>

#include <string_view>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTextEdit;

namespace platform {
class GlyphButton;
class StatusBar;
}

namespace quiz {

inline constexpr std::string_view questionPrefix = texts::questionPrefix;
inline constexpr std::string_view pointsPrefix = texts::pointsPrefix;

// The order in which leaving the program closes the two windows.
enum class Closing { MainWindowFirst, TestWindowFirst };

// What one test window sets apart from the others beside its test.
struct TestSetup {
    TestId test;
    int questionPanelWidth;
    Closing closing = Closing::MainWindowFirst;
};

// What the three test windows share: a run through the test, which an
// answer button moves on, and the widgets that draw the core's view of it
// (question, options, lower box, status bar, what a screen reader is told);
// restart, leaving the test or the program, help, and the focus.
class TestWindow : public platform::Window
{
    Q_OBJECT

public:
    // mainWindow is shown again when the test is left and closed when the
    // program is left.
    TestWindow(const TestSetup &setup, QWidget *mainWindow);

    const Run &run() const { return m_run; }

    // An answer by its code (1 = the first answer button), as its button
    // gives it; and the test from its first question again.
    void answer(int code);
    void restart();

protected:
    struct Controls {
        QTextEdit *question;
        QList<QPushButton *> answers; // answer 1 first
        QTextEdit *lower = nullptr;   // the box below the question, where the test has one
        QList<QTextEdit *> options{}; // each answer's option box, where the test has them
        QWidget *resultPanel = nullptr;
        QLabel *source = nullptr;     // the line naming where the test comes from
        QPushButton *restart;
        QPushButton *leaveTest;
        QPushButton *leaveProgram;
        platform::GlyphButton *help;
        platform::StatusBar *statusBar;
    };
    // Called once the window's layout is set up; draws the fresh run.
    void bindControls(const Controls &controls);

    QPushButton *answerButton(int code) const { return m_controls.answers.value(code - 1); }
    QTextEdit *optionBox(int row) const { return m_controls.options.value(row - 1); }

    void opening() override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void draw();
    // Text set only when it changes: every change is an event a screen
    // reader hears of.
    static void showText(QTextEdit *box, const QString &text);
    void announce();
    void placeFocus(QWidget *focusedBefore);
    void leaveProgram();

    TestSetup m_setup;
    const Test &m_test;
    QWidget *m_mainWindow;
    Controls m_controls{};
    QButtonGroup *m_answers = nullptr;
    Run m_run;
    TestView m_view; // the run as drawn
    bool m_leavingProgram = false;
    bool m_answering = false;
    bool m_announceWhenActive = false;
};

} // namespace quiz
