#pragma once

#include "platform/widgets/window.h"
#include "quiz/scoring.h"
#include "quiz/texts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

class QButtonGroup;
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

// What one test window sets apart from the others.
struct TestSetup {
    const Rules &rules;
    int helpTopic;
    int questionPanelWidth;
    std::string_view questionPrefix = quiz::questionPrefix;
    Closing closing = Closing::MainWindowFirst;
};

// What the three test windows share: a run through the test, which an
// answer button moves on and the window then draws; the status bar, restart,
// leaving the test or the program, help, and what a screen reader is told.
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
        // The keys that press each answer as a click would (each character
        // one key, compared ignoring case), while it can be clicked.
        QStringList answerKeys;
        QPushButton *restart;
        QPushButton *leaveTest;
        QPushButton *leaveProgram;
        platform::GlyphButton *help;
        platform::StatusBar *statusBar;
    };
    // Called once the window's layout is set up; draws the fresh run.
    void bindControls(const Controls &controls);

    // Draws the question on screen, or the result once the run is finished;
    // the status bar, the question box's colour and which answers act are
    // drawn here.
    virtual void drawRun() = 0;
    // Whether the question on screen offers this answer at all.
    virtual bool offers(int /*code*/) const { return true; }
    QPushButton *answerButton(int code) const { return m_controls.answers.value(code - 1); }

    // What is said of the question on screen: its heading ("Вопрос 2 из
    // 14"), its text and its options; and of the result beyond the question
    // box and the points.
    QString questionHeading() const;
    virtual QString spokenQuestion() const;
    virtual QString spokenOptions() const { return {}; }
    virtual QString spokenResult() const { return {}; }
    // Parts joined into one line of sentences: Orca stops reading a
    // notification at a line break.
    static QString sentences(const QStringList &parts);

    // Text set only when it changes: every change is an event a screen
    // reader hears of.
    static void showText(QTextEdit *box, const QString &text);

    void opening() override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void draw();
    void announce();
    void placeFocus(QWidget *focusedBefore);
    void leaveProgram();

    TestSetup m_setup;
    QWidget *m_mainWindow;
    Controls m_controls{};
    QButtonGroup *m_answers = nullptr;
    Run m_run;
    bool m_leavingProgram = false;
    bool m_answering = false;
    bool m_announceWhenActive = false;
};

} // namespace quiz
