#pragma once

#include "platform/form.h"

#include <QList>
#include <QString>

#include <string_view>

class QPushButton;
class QTextEdit;

namespace platform {
class GlyphButton;
class StatusBar;
}

namespace quiz {

// A test's state, kept in variables of the test's own unit.
struct TestState {
    int &Step;
    int &Answer;
    int &Points;
    int &Counter;
    bool &ExitProgram;
};

struct FrameSetup {
    int questionCount;
    int helpContext;
    int questionPanelWidth;
    std::string_view questionPrefix;
};

inline constexpr std::string_view questionPrefix = "Вы отвечаете на вопрос № ";
inline constexpr std::string_view pointsPrefix = "Очки: ";

QString text(std::string_view utf8);

// What the three test windows share: the answer press, the status bar, the
// question box's colour, restart, leaving the test or the program, and help.
class Frame : public platform::Form
{
    Q_OBJECT

public:
    // mainWindow is shown again when the test is left and closed when the
    // program is left.
    Frame(const TestState &state, const FrameSetup &setup, QWidget *mainWindow);

    const FrameSetup &setup() const { return m_setup; }

    virtual void FormCreate() = 0;

protected:
    struct Controls {
        QTextEdit *question;
        platform::StatusBar *statusBar;
        platform::GlyphButton *help;
        QPushButton *restart;
        QList<QPushButton *> answers;
    };
    // Called once the window's layout is set up.
    void bindControls(const Controls &controls);

    // Keys that press an answer button, as a click on it would: only while
    // the button can be clicked.
    struct AnswerKey {
        QString keys; // each character is one key, compared ignoring case
        QPushButton *button;
    };
    void setAnswerKeys(const QList<AnswerKey> &keys) { m_answerKeys = keys; }
    void keyPressEvent(QKeyEvent *event) override;

    // Tells assistive technology what the question box now shows: called
    // after the reset and after every answer.
    void announce();
    virtual int questionOnScreen() const { return m_state.Step; }
    // Whether the answer buttons' descriptions carry their option texts.
    void setAnswersDescribed(bool described) { m_answersDescribed = described; }

    // The answer press: Answer, Counter, the question panel, then Analis.
    void answerPress(int code);
    virtual bool advancesCounter() const { return true; }
    virtual bool writesQuestionPanel() const { return m_state.Step < m_setup.questionCount; }
    virtual void Analis() = 0;

    void showQuestionNumber();
    void showPoints();
    void setQuestionNavy(bool navy);
    static void setNavy(QTextEdit *box, bool navy);
    void setAnswersEnabled(bool enabled);

    void leaveTest();
    enum class Closing { MainWindowFirst, TestWindowFirst };
    void leaveProgram(Closing order);
    void FormClose();
    void RxSpeedButton1Click();

    TestState m_state;

private:
    FrameSetup m_setup;
    QWidget *m_mainWindow;
    Controls m_controls{};
    QList<AnswerKey> m_answerKeys;
    bool m_answersDescribed = false;
};

} // namespace quiz
