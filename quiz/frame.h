#pragma once

#include "platform/form.h"
#include "platform/text.h"

#include <QList>
#include <QPushButton>
#include <QString>

#include <initializer_list>
#include <string_view>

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
        QTextEdit *result; // where the focus rests once the test is done
    };
    // Called once the window's layout is set up.
    void bindControls(const Controls &controls);

    // A window's buttons as one table: each button with its handler and,
    // for an answer, the keys that press it as a click would (only while it
    // can be clicked; each character is one key, compared ignoring case).
    template<typename Window>
    struct Wiring {
        QPushButton *button;
        void (Window::*handler)();
        QString keys = {};
    };
    template<typename Window>
    void wire(std::initializer_list<Wiring<Window>> table)
    {
        for (const Wiring<Window> &row : table) {
            connect(row.button, &QPushButton::clicked, static_cast<Window *>(this), row.handler);
            if (!row.keys.isEmpty())
                m_answerKeys.append({row.keys, row.button});
        }
    }
    void keyPressEvent(QKeyEvent *event) override;

    // Tells screen readers what the window now shows, the new question or
    // the result: after the window opens, after a restart and after every
    // answer.
    void announce();
    virtual int questionOnScreen() const { return m_state.Step; }
    // What is said of the question on screen: its heading ("Вопрос 2 из
    // 14"), its text and its options; and of the result beyond the question
    // box and the points.
    QString questionHeading() const;
    virtual QString spokenQuestion() const;
    virtual QString spokenOptions() const { return {}; }
    virtual QString spokenResult() const { return {}; }
    bool showsResult() const;
    // Parts joined into one line of sentences: Orca stops reading a
    // notification at a line break.
    static QString sentences(const QStringList &parts);

    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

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
    void placeFocus(QWidget *focusedBefore);

    struct AnswerKey {
        QString keys;
        QPushButton *button;
    };

    Controls m_controls{};
    QList<AnswerKey> m_answerKeys;
    bool m_answering = false;
    bool m_announceWhenActive = false;
};

} // namespace quiz
