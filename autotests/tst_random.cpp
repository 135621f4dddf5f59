// Random walks through the program: seeded sequences of what a person can
// do (answer by mouse or key, also where no answer can be given, restart,
// leave and reopen a test, help, About, the links), checked after every
// step against a model of the tests' rules. The model keeps its own keys and
// weights, written from the questionnaires, so a wrong table in the program
// shows up here; only the wording and the rows each question offers are read
// from the program's data. Its question panel is counted as the
// questionnaires count it, one counter shared by the love scale test and
// "Ты и секс": the program shows the question on screen, and the two must
// agree after every step.
//
// A failure names its seed. Replay it with
//   MIRVETA_SEEDS=1234 ./tst_random
// and try more with MIRVETA_RANDOM_RUNS=50 (and MIRVETA_RANDOM_EVENTS=1000).

#include "helpers.h"

#include "platform/widgets/glyphbutton.h"
#include "platform/widgets/helpviewer.h"
#include "platform/widgets/linklabel.h"
#include "testwindows/multiplechoicewindow.h"
#include "core/multiplechoice.h"
#include "testwindows/lovescalewindow.h"
#include "core/lovescale.h"
#include "testwindows/yesnowindow.h"
#include "core/yesno.h"
#include "shell/aboutwindow.h"
#include "core/links.h"
#include "ui_aboutwindow.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"
#include "ui_lovescalewindow.h"
#include "ui_yesnowindow.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <optional>

namespace {

// ---------------------------------------------------------------------------
// The rules.

using enum Test;
// The values of Test serve as indexes into the tables below and into ProgramModel::tests, so all
// of them keep the order love scale, multiple choice, yes-no.
constexpr int testCount = int(allTests.size());

// Counts questions, not presses: the 20 of the multiple-choice test take 22 answers, as question 3
// is answered three times.
constexpr int questionsOf[testCount] = {14, 20, 23};
// The buttons in the window, including those the current question leaves disabled; the walk clicks
// these too.
constexpr int answerButtonsOf[testCount] = {4, 10, 2};

const QString questionPrefix = QStringLiteral("Вы отвечаете на вопрос № ");
const QString yesNoPrefix = QStringLiteral("Вы отвечаете на вопрос №  "); // two blanks
const QString pointsPrefix = QStringLiteral("Очки: ");
const QColor black(0, 0, 0);
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);

// Love scale: the same four-step scale for every statement.
constexpr int loveScalePoints[5] = {0, 4, 3, 2, 1};

// Multiple choice: the weight of each row, А … К (rowsOf: the rows in use).
constexpr int weightOf[21][11] = {
    {},
    {0, 6, 3, 0},
    {0, 5, 1, 4},
    {0, 6, 1, 1, 5, 7, 4, 2, 3, 2, 5},
    {0, 2, 5, 3},
    {0, 4, 3, 2, 1},
    {0, 6, 2, 4},
    {0, 1, 3, 5},
    {0, 3, 5, 2},
    {0, 3, 1, 5},
    {0, 3, 1, 4},
    {0, 1, 2, 5, 4, 3},
    {0, 1, 4, 3},
    {0, 7, 1, 5},
    {0, 1, 3, 5},
    {0, 1, 3, 2},
    {0, 6, 2, 3},
    {0, 6, 4, 3},
    {0, 4, 6, 5, 1, 2, 3},
    {0, 5, 2, 3},
    {0, 3, 1, 6, 4, 5, 2},
};
// Steps beyond the last question number, so that a single int can tell question 3's three picks
// apart. Comparisons such as step < n are false for both values, and the code that moves on has to
// treat them first.
constexpr int secondPick = 31;
constexpr int thirdPick = 32;

// The band of a multiple-choice total. The questionnaire's bands end at 102;
// this program gives the totals above it, up to the highest one (119), the
// top band too.
std::optional<int> multipleChoiceBand(int total)
{
    // Totals below 24 belong to no band. The limits are inclusive on both sides: 50 is band 0, 51
    // is band 1, 77 is band 2.
    if (total >= 24 && total <= 50)
        return 0;
    if (total >= 51 && total <= 76)
        return 1;
    if (total >= 77 && total <= 119)
        return 2;
    return std::nullopt;
}

// Yes-no: "Нет" scores on questions 2, 3 and 21, "Да" on every other.
constexpr int yes = 1;
constexpr int no = 2;
int keyedAnswer(int question)
{
    return (question == 2 || question == 3 || question == 21) ? no : yes;
}

// With one point at most for each of the 23 questions, band 3 needs every answer to match the key:
// 22 still gives band 2.
int yesNoBand(int total)
{
    if (total <= 4)
        return 0;
    if (total <= 14)
        return 1;
    if (total <= 22)
        return 2;
    return 3;
}

// ---------------------------------------------------------------------------
// The model: the state each test keeps and what its window must show.

struct TestModel {
    TestModel(Test t, int &sharedCounter)
        : test(t)
        , counter(sharedCounter)
    {
    }

    Test test;
    // A reference, as two tests share one number: resetting or answering one changes what the
    // other would count from. Its owner has to outlive the model.
    int &counter; // the number the question panel takes
    int step = 1; // the question, or 31 and 32 for question 3's later picks
    bool finished = false;
    // The true total, updated with each answer taken; pointsPanel lags behind it until the finish.
    int points = 0;
    QString questionPanel;
    QString pointsPanel; // empty until the first answer
    QString resultBox;   // multiple choice: kept from one finish to the next
    // Set at the first finish and kept through reset(), because the result box keeps its text and
    // colour through a restart.
    bool resultShownOnce = false;

    // Maps steps 31 and 32 back to question 3, whose text, rows and weights serve all three picks.
    int question() const { return (step == secondPick || step == thirdPick) ? 3 : step; }
    int pick() const { return step == secondPick ? 2 : step == thirdPick ? 3 : 1; }
    const QString &prefix() const { return test == YesNo ? yesNoPrefix : questionPrefix; }

    // Leaves pointsPanel, resultBox and resultShownOnce alone: after a restart the window goes on
    // showing the old points until the next answer, and the old result text stays in its box.
    void reset()
    {
        step = 1;
        finished = false;
        points = 0;
        counter = 1;
        questionPanel = prefix() + QString::number(counter);
    }

    // Whether an answer with this code can be given now.
    bool takes(int code) const
    {
        // Code 0 stands for a key that means nothing, so it is refused here together with anything
        // given after the finish.
        if (finished || code < 1)
            return false;
        switch (test) {
        case LoveScale:
            return code <= 4;
        case MultipleChoice:
            return code <= rowsOf(question());
        case YesNo:
            return code <= 2;
        }
        return false;
    }

    // Returns whether the answer was taken.
    bool answer(int code)
    {
        if (!takes(code))
            return false;
        const int n = questionsOf[std::size_t(test)];
        // During question 3 the counter rises at the second pick, not at the first or third. It is
        // then already 4 while question 3 is still on screen, which is why the panel is not
        // written at that pick.
        if (test != MultipleChoice || (step != 3 && step != thirdPick))
            ++counter;
        // Step 31 is not below 20, so the second pick leaves the panel at 3; the third writes the
        // 4 counted before. The last question does not write either: the counter goes to 21, the
        // panel stays at 20.
        const bool writePanel = test == MultipleChoice ? (step < n || step == thirdPick) : step < n;
        if (writePanel)
            questionPanel = prefix() + QString::number(counter);
        // Written before the new points are added, so the panel is one answer behind. After a
        // first love scale answer worth 4 it says 0, after the second it says 4.
        pointsPanel = pointsPrefix + QString::number(points);
        switch (test) {
        case LoveScale:
            points += loveScalePoints[code];
            break;
        case MultipleChoice:
            // Indexed by question(), not by step, which would be 31 or 32 for the later picks and
            // run past the table.
            points += weightOf[question()][code];
            break;
        case YesNo:
            points += code == keyedAnswer(step) ? 1 : 0;
            break;
        }
        // The steps go 3, 31, 32, 4. These branches come before the general one, where 31 and 32
        // would count as past the last question and finish the test. The test is checked for step
        // 3 only, as the other two tests never reach 31.
        if (test == MultipleChoice && step == 3)
            step = secondPick;
        else if (step == secondPick)
            step = thirdPick;
        else if (step == thirdPick)
            step = 4;
        else if (step < n)
            ++step;
        else
            finish();
        return true;
    }

    void finish()
    {
        finished = true;
        // The one place where the panel catches up with the full total.
        pointsPanel = pointsPrefix + QString::number(points);
        if (test == MultipleChoice) {
            resultShownOnce = true;
            // A total without a band leaves the text of the previous finish in the box, or leaves
            // it empty if there was none.
            if (const std::optional<int> band = multipleChoiceBand(points))
                resultBox = platform::text(multiplechoice::data::bands[std::size_t(*band)].text);
        }
    }
};

// Holds what the whole program should look like. The walk changes it next to each action, and
// agrees() compares it with the windows afterwards.
struct ProgramModel {
    std::optional<Test> open; // the test whose window is open; none: the main window
    bool about = false;
    // Changed only by the steps that use the real viewer; help caught by a HelpRecorder leaves it
    // as it was.
    bool viewer = false;
    // One counter serves the love scale test and "Ты и секс", another the
    // yes-no test.
    int loveAndChoiceCounter = 1;
    int yesNoCounter = 1;
    // The counters are declared above, so they are initialised before the references to them are
    // bound. The order must match the values of Test, by which test() indexes.
    std::array<TestModel, testCount> tests{{TestModel(LoveScale, loveAndChoiceCounter),
                                            TestModel(MultipleChoice, loveAndChoiceCounter),
                                            TestModel(YesNo, yesNoCounter)}};

    TestModel &test(Test t) { return tests[std::size_t(t)]; }
    const TestModel &test(Test t) const { return tests[std::size_t(t)]; }

    // As start-up leaves it: every test reset once, while still hidden.
    ProgramModel()
    {
        // The first two tests share a counter, so it is set to 1 twice, which does no harm.
        for (TestModel &t : tests)
            t.reset();
    }
    // A copy's tests would still refer to the counters of the original.
    ProgramModel(const ProgramModel &) = delete;
};

// Answer keys as a keyboard types them, and the code each one means (0:
// no answer at all).
struct Key {
    QChar c;
    int code;
};

// Lists what can be typed at a test, wrong keys included. Those carry code 0, which
// TestModel::takes() refuses, so the check after the step proves that they changed nothing.
QList<Key> keysOf(Test test)
{
    QList<Key> keys;
    // Adds one entry for each character, so a longer string makes its code more likely to be
    // drawn.
    const auto add = [&keys](const QString &chars, int code) {
        for (QChar c : chars)
            keys.append({c, code});
    };
    switch (test) {
    case LoveScale:
        for (int code = 1; code <= 4; ++code)
            add(QString::number(code), code);
        // Digits just outside 1 to 4, and letters that belong to no answer here.
        add(QStringLiteral("05aд"), 0);
        break;
    case MultipleChoice: {
        const QString lower = QStringLiteral("абвгдежзик");
        const QString upper = QStringLiteral("АБВГДЕЖЗИК");
        // Each row has three keys: small letter, capital and digit. Row 10 is typed as 0, hence
        // the remainder: row 1 gives а, А and 1, row 10 gives к, К and 0.
        for (int row = 1; row <= 10; ++row)
            add(QString(lower[row - 1]) + upper[row - 1] + QString::number(row % 10), row);
        add(QStringLiteral("йЙлa-"), 0);
        break;
    }
    case YesNo:
        add(QStringLiteral("дД1"), yes);
        add(QStringLiteral("нН2"), no);
        add(QStringLiteral("3ya"), 0);
        break;
    }
    return keys;
}

// The show() overloads turn a value into text for the failure message of same(); comparing a
// further type there needs an overload here.
QString show(const QString &s)
{
    return s;
}
QString show(int i)
{
    return QString::number(i);
}
QString show(qsizetype i)
{
    return QString::number(i);
}
QString show(const QList<HelpRecorder::Request> &calls)
{
    QStringList out;
    for (const HelpRecorder::Request &call : calls)
        out << (call.show == HelpRecorder::Request::Show::Contents ? QStringLiteral("contents")
                                                                   : QStringLiteral("topic %1").arg(call.topic));
    return out.join(QStringLiteral(", "));
}
QString show(bool b)
{
    return b ? QStringLiteral("да") : QStringLiteral("нет");
}
QString show(const QColor &c)
{
    return c.name();
}


// The centre in the window's coordinates, which events sent to a window handle need.
QPoint centreIn(const QWidget *w, const QWidget *window)
{
    return w->mapTo(window, w->rect().center());
}

// A click where the widget is, through the window system: whatever lies on
// top at that point gets it, and nothing when the window is blocked.
void clickAt(QWidget *w)
{
    QWidget *window = w->window();
    pointerAt(window, centreIn(w, window));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centreIn(w, window));
}

// Goes through the window handle as well, so that Qt itself works out which widget the pointer
// enters and which it leaves.
void moveTo(QWidget *window, QPoint at)
{
    pointerAt(window, at);
    QTest::mouseMove(window->windowHandle(), at);
}

void typeKey(QWidget *window, QChar c, bool keypad)
{
    // To the focused control of the window, as a keyboard delivers it.
    QWidget *w = window->focusWidget() ? window->focusWidget() : window;
    // For Latin letters the key code equals the capital's character code: a gives Qt::Key_A.
    // Cyrillic letters have no Latin-1 form, toLatin1() returns 0 and they become Key_unknown.
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue()
                                : (c.toLatin1() ? int(c.toUpper().toLatin1()) : int(Qt::Key_unknown));
    // Capitals come with Shift, digits now and then from the keypad.
    const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier
        : (c.isDigit() && keypad)                        ? Qt::KeypadModifier
                                                         : Qt::NoModifier;
    // The character is passed as the event's text, the only thing that tells д from н, as both
    // have the same key code.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(c));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

bool activate(QWidget *w)
{
    // The active window itself: where the style shares activation (Windows),
    // a window counts as active while a tool window of its own, the help
    // viewer, is, and keys would go there.
    const auto active = [w] { return QApplication::activeWindow() == w->window(); };
    w->activateWindow();
    // Activation is up to the window system and may come late, so events are processed until it
    // arrives or 3 s have passed. A false result makes the calling step fail, instead of sending
    // keys to a window that is not active.
    const QDeadlineTimer deadline(3000);
    while (!active() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return active();
}

// Joins the seeds listed in MIRVETA_SEEDS with as many random ones as MIRVETA_RANDOM_RUNS asks
// for. replaceFixed becomes true when the list is not blank, and seeds() then leaves out its fixed
// ones.
QList<quint32> seedsFromEnvironment(bool *replaceFixed)
{
    QList<quint32> seeds;
    const QByteArray listed = qgetenv("MIRVETA_SEEDS");
    *replaceFixed = !listed.trimmed().isEmpty();
    for (const QByteArray &s : listed.split(',')) {
        bool ok = false;
        const quint32 seed = s.trimmed().toUInt(&ok);
        // Entries that are not numbers are skipped. This also covers an unset variable, which
        // splits into one empty piece.
        if (ok)
            seeds.append(seed);
    }
    const int more = qEnvironmentVariableIntValue("MIRVETA_RANDOM_RUNS");
    // Different on each run, but every seed ends up in the name of its row, so a failure can be
    // replayed.
    for (int i = 0; i < more; ++i)
        seeds.append(QRandomGenerator::system()->generate());
    return seeds;
}

} // namespace

// A step picks an action at random, carries it out in the real windows, applies the same action to
// the model and then compares the two in agrees(). The steps return false as soon as something
// disagrees; the message waits in m_failure until a test function reports it.
class RandomWalkTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ProgramModel> m_model;
    std::unique_ptr<UrlRecorder> m_urls;
    // The source of every choice in a walk. A seed replays only while the draws keep their number
    // and order: an extra call anywhere gives all seeds a different walk from that point on.
    QRandomGenerator m_random;
    quint32 m_seed = 0;
    int m_event = 0;
    QStringList m_trail;
    // Empty as long as nothing has disagreed. The helpers return bool and do not use QVERIFY,
    // which would leave only the helper itself.
    QString m_failure;

    lovescale::LoveScaleWindow *loveWindow() const { return windowOf<lovescale::LoveScaleWindow>(m_main.get()); }
    multiplechoice::MultipleChoiceWindow *choiceWindow() const { return windowOf<multiplechoice::MultipleChoiceWindow>(m_main.get()); }
    yesno::YesNoWindow *yesNoWindow() const { return windowOf<yesno::YesNoWindow>(m_main.get()); }
    AboutWindow *about() const { return windowOf<AboutWindow>(m_main.get()); }
    quiz::TestWindow *window(Test test) const { return testWindowOf(m_main.get(), test); }
    QPushButton *answerButton(Test test, int code) const
    {
        switch (test) {
        case LoveScale: {
            const Ui::LoveScaleWindow &ui = loveWindow()->ui();
            // Codes count from 1, the list from 0; at() asserts on a code outside 1 to 4 in debug
            // builds.
            return QList<QPushButton *>{ui.answerButton1, ui.answerButton2, ui.answerButton3, ui.answerButton4}.at(code - 1);
        }
        case MultipleChoice:
            return choiceWindow()->answerButton(code);
        case YesNo:
            break;
        }
        return code == yes ? yesNoWindow()->ui().answerButton1 : yesNoWindow()->ui().answerButton2;
    }
    QPushButton *restartButton(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().restartButton
                                 : test == MultipleChoice ? choiceWindow()->ui().restartButton : yesNoWindow()->ui().restartButton;
    }
    QPushButton *leaveButton(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().leaveTestButton
                                 : test == MultipleChoice ? choiceWindow()->ui().leaveTestButton : yesNoWindow()->ui().leaveTestButton;
    }
    QPushButton *leaveProgramButton(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().quitButton
                                 : test == MultipleChoice ? choiceWindow()->ui().quitButton : yesNoWindow()->ui().quitButton;
    }
    platform::GlyphButton *helpButton(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().helpButton
                                 : test == MultipleChoice ? choiceWindow()->ui().helpButton : yesNoWindow()->ui().helpButton;
    }
    QTextEdit *questionBox(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().questionBox
                                 : test == MultipleChoice ? choiceWindow()->ui().questionBox : yesNoWindow()->ui().questionBox;
    }
    platform::StatusBar *statusBar(Test test) const
    {
        return test == LoveScale ? loveWindow()->ui().statusBar
                                 : test == MultipleChoice ? choiceWindow()->ui().statusBar : yesNoWindow()->ui().statusBar;
    }
    // hoverLink() pairs this list with its addresses by position, so the two must be kept in the
    // same order.
    QList<platform::LinkLabel *> mainLinks() const
    {
        const Ui::MainWindow &ui = m_main->ui();
        return {ui.homePageLink, ui.testsLink, ui.palmistryLink, ui.otherTopicsLink};
    }

    // A number from 0 to n - 1; n has to be positive, as there is nothing to choose from
    // otherwise.
    int below(int n) { return int(m_random.bounded(quint32(n))); }
    bool chance(double p) { return m_random.generateDouble() < p; }

    // Called before the action it describes, so the step that fails is the last one in the
    // message. Only the latest 15 are kept, while m_event goes on counting all of them.
    void note(const QString &what)
    {
        ++m_event;
        m_trail.append(QStringLiteral("%1: %2").arg(m_event).arg(what));
        if (m_trail.size() > 15)
            m_trail.removeFirst();
    }

    // Compares and, on a difference, writes the message with the seed to replay. Callers stop at
    // the first false, so the message that remains describes the first disagreement and not
    // something that followed from it.
    template<typename T>
    bool same(const T &actual, const T &expected, const QString &what)
    {
        if (actual == expected)
            return true;
        // The last four texts go in through one arg() call, which replaces their markers in a
        // single pass; a percent sign and digit inside a compared text is thus not taken for a
        // marker.
        m_failure = QStringLiteral("seed %1, after event %2: %3: expected «%4», got «%5»\n"
                                   "Replay: MIRVETA_SEEDS=%1. Last events:\n  %6")
                        .arg(m_seed)
                        .arg(m_event)
                        .arg(what, show(expected), show(actual), m_trail.join(QStringLiteral("\n  ")));
        return false;
    }
    // For steps that could not be carried out at all; recorded like any other disagreement.
    bool fail(const QString &what) { return same(false, true, what); }

    // ---- what the windows must show --------------------------------------

    bool agrees()
    {
        const ProgramModel &m = *m_model;
        // The main window shows exactly when no test is open; About does not hide it.
        if (!same(m_main->isVisible(), !m.open, QStringLiteral("main window shown")))
            return false;
        for (Test t : allTests) {
            // An empty optional equals no test, so with the main window in front all three must be
            // hidden.
            if (!same(window(t)->isVisible(), m.open == t, QStringLiteral("%1 window shown").arg(QLatin1String(nameOf(t)))))
                return false;
        }
        if (!same(about()->isVisible(), m.about, QStringLiteral("About shown"))
            || !same(visibleViewer() != nullptr, m.viewer, QStringLiteral("help viewer shown")))
            return false;
        // Every test, open or not: nothing done in one window may show in another.
        return agreesLoveScale() && agreesMultipleChoice() && agreesYesNo();
    }

    // Checks what the three windows have in common: the run behind the window, the three status
    // bar panels and the question box's colour. The parts that differ are left to the callers.
    bool agreesFrame(Test test)
    {
        const TestModel &t = m_model->test(test);
        const platform::StatusBar *bar = statusBar(test);
        const QString name = QLatin1String(nameOf(test)) + QStringLiteral(": ");
        const quiz::Run &run = window(test)->run();
        return same(run.points, t.points, name + QStringLiteral("points"))
            && same(run.question, t.question(), name + QStringLiteral("question"))
            && same(run.pick, t.pick(), name + QStringLiteral("pick"))
            && same(run.finished, t.finished, name + QStringLiteral("finished"))
            && same(bar->panelText(0), QStringLiteral("Всего вопросов: %1").arg(questionsOf[std::size_t(test)]),
                    name + QStringLiteral("panel 1"))
            // The counted panel always names the question on screen, which
            // is what the program draws.
            && same(t.questionPanel, t.prefix() + QString::number(t.question()), name + QStringLiteral("counted panel"))
            && same(bar->panelText(1), t.questionPanel, name + QStringLiteral("question panel"))
            && same(bar->panelText(2), t.pointsPanel, name + QStringLiteral("points panel"))
            && same(textColour(questionBox(test)), t.finished ? navy : black, name + QStringLiteral("question box colour"));
    }

    bool agreesLoveScale()
    {
        const TestModel &t = m_model->test(LoveScale);
        const Ui::LoveScaleWindow &ui = loveWindow()->ui();
        if (!agreesFrame(LoveScale))
            return false;
        // After the finish the step stays at the last question, so the finished flag has to decide
        // first which text is due.
        const QString question = t.finished ? QStringLiteral("Поздравляю, Вы прошли тест \"Любишь или любит?\".")
                                            : platform::text(lovescale::data::statements[std::size_t(t.step - 1)]);
        if (!same(plain(ui.questionBox), question, QStringLiteral("love scale question box"))
            || !same(plain(ui.resultBox), platform::text(t.finished ? lovescale::data::key : lovescale::data::invitation),
                     QStringLiteral("love scale lower box")))
            return false;
        for (int code = 1; code <= 4; ++code) {
            if (!same(answerButton(LoveScale, code)->isEnabled(), !t.finished,
                      QStringLiteral("love scale answer %1 enabled").arg(code)))
                return false;
        }
        return true;
    }

    bool agreesMultipleChoice()
    {
        const TestModel &t = m_model->test(MultipleChoice);
        multiplechoice::MultipleChoiceWindow *w = choiceWindow();
        const Ui::MultipleChoiceWindow &ui = w->ui();
        // Asks isHidden() and not isVisible(), because this is checked with the window closed too.
        // A child of a hidden window is not visible whatever its own setting, while isHidden()
        // reports that setting alone.
        if (!agreesFrame(MultipleChoice)
            || !same(!ui.resultPanel->isHidden(), t.finished, QStringLiteral("result panel shown"))
            || !same(plain(ui.resultBox), t.resultBox, QStringLiteral("result box")))
            return false;
        // Before the first finish the box is empty, so its colour is not checked until then.
        if (t.resultShownOnce && !same(textColour(ui.resultBox), navy, QStringLiteral("result box colour")))
            return false;
        const int q = t.question();
        const QString question = t.finished ? QStringLiteral("Поздравляю, Вы прошли тест \"Ты и секс\"")
                                            : platform::text(multiplechoice::data::questions[std::size_t(q - 1)].text);
        if (!same(plain(ui.questionBox), question, QStringLiteral("multiple-choice question box")))
            return false;
        for (int row = 1; row <= 10; ++row) {
            const QString box = plain(w->optionBox(row));
            const bool enabled = w->answerButton(row)->isEnabled();
            if (t.finished) {
                // Under the result panel no row can be answered; the rows
                // beyond it are empty.
                if (!same(enabled, false, QStringLiteral("row %1 enabled at the result").arg(row))
                    || (row > 3 && !same(box, QString(), QStringLiteral("row %1 text at the result").arg(row))))
                    return false;
                // The texts of rows 1 to 3 are left unchecked after the finish, since the panel
                // lies over them.
                continue;
            }
            // For the second and third pick q is still 3, so all ten rows must stay as they were.
            const bool used = row <= rowsOf(q);
            const QString option = used ? platform::text(multiplechoice::data::questions[std::size_t(q - 1)].options[std::size_t(row - 1)].text)
                                        : QString();
            if (!same(box, option, QStringLiteral("row %1 text").arg(row))
                || !same(enabled, used, QStringLiteral("row %1 enabled").arg(row)))
                return false;
        }
        return true;
    }

    bool agreesYesNo()
    {
        const TestModel &t = m_model->test(YesNo);
        const Ui::YesNoWindow &ui = yesNoWindow()->ui();
        if (!agreesFrame(YesNo))
            return false;
        // This test has no result box: the text of the band takes the place of the question.
        const QString box = t.finished ? platform::text(yesno::data::bands[std::size_t(yesNoBand(t.points))].text)
                                       : platform::text(yesno::data::questions[std::size_t(t.step - 1)].text);
        return same(plain(ui.questionBox), box, QStringLiteral("yes-no question box"))
            && same(ui.answerButton1->isEnabled(), !t.finished, QStringLiteral("'Да' enabled"))
            && same(ui.answerButton2->isEnabled(), !t.finished, QStringLiteral("'Нет' enabled"));
    }

    // ---- what a person does ---------------------------------------------

    bool openTest(Test test)
    {
        // Menu and button are equally likely, and both must lead to the same state.
        const bool menu = chance(0.5);
        note(QStringLiteral("open the %1 test from the %2").arg(QLatin1String(nameOf(test))).arg(menu ? u"menu" : u"button"));
        if (menu)
            menuItemOf(m_main.get(), test)->trigger();
        else
            clickAt(openButtonOf(m_main.get(), test));
        // Opening also starts the test again, wherever it was left, so the model is reset here and
        // not when the window closes.
        m_model->open = test;
        m_model->test(test).reset();
        return true;
    }

    bool hoverLink(bool click)
    {
        const QList<platform::LinkLabel *> links = mainLinks();
        const int i = below(int(links.size()));
        note(QStringLiteral("%1 link %2").arg(click ? u"click" : u"hover").arg(links[i]->objectName()));
        moveTo(m_main.get(), centreIn(links[i], m_main.get()));
        // Looks at all four links, so that one which stayed blue after an earlier hover is found
        // as well.
        for (int j = 0; j < links.size(); ++j) {
            if (!same(links[j]->textColour(), j == i ? blue : navy, links[j]->objectName() + QStringLiteral(" colour over it")))
                return false;
        }
        if (click) {
            const std::string_view addresses[] = {links::homePage, links::testsPage, links::palmistryPage,
                                                  links::otherPage};
            // The recorder lasts for the whole walk, so addresses from earlier clicks are dropped
            // first.
            m_urls->urls.clear();
            clickAt(links[i]);
            // The size is compared first; when it is 0 the condition ends there and first() is not
            // called on an empty list.
            if (!same(m_urls->urls.size(), qsizetype(1), QStringLiteral("addresses opened"))
                || !same(m_urls->urls.first().toString(), platform::text(addresses[i]), QStringLiteral("address opened")))
                return false;
        }
        // Off the links, onto the window's empty left margin.
        moveTo(m_main.get(), QPoint(4, m_main->height() / 2));
        for (platform::LinkLabel *l : links) {
            if (!same(l->textColour(), navy, l->objectName() + QStringLiteral(" colour after leaving")))
                return false;
        }
        return true;
    }

    bool onMain(Test favourite)
    {
        ProgramModel &m = *m_model;
        if (m.about) {
            // Out of ten: three clicks on the blocked main window, two hovers over the download
            // link, three times ОК, twice Escape.
            const int what = below(10);
            if (what < 3) {
                // The About window is modal: the main window takes no click.
                const Test test = Test(below(testCount));
                note(QStringLiteral("click the %1 test's button under About").arg(QLatin1String(nameOf(test))));
                // The model is left as it is, so a test that opened in spite of About would fail
                // the next agrees().
                clickAt(openButtonOf(m_main.get(), test));
            } else if (what < 5) {
                note(QStringLiteral("hover About's download link"));
                const Ui::AboutWindow &ui = about()->ui();
                moveTo(about(), centreIn(ui.downloadLink, about()));
                // The pointer is over the first line, the colour is checked on the second: the two
                // labels must light up as one link.
                if (!same(ui.downloadLinkEnd->textColour(), blue, QStringLiteral("the download link's second line")))
                    return false;
                moveTo(about(), centreIn(ui.okButton, about()));
                if (!same(ui.downloadLinkEnd->textColour(), navy, QStringLiteral("the download link after leaving")))
                    return false;
            } else if (what < 8) {
                note(QStringLiteral("About: ОК"));
                clickAt(about()->ui().okButton);
                m.about = false;
            } else {
                note(QStringLiteral("About: Escape"));
                QTest::keyClick(about(), Qt::Key_Escape);
                m.about = false;
            }
            return true;
        }
        // Out of a hundred: 55 open the favourite test, 8 any of the three, 8 open About, 12 hover
        // over a link, 7 click one, 5 ask for the help contents and 5 press F1. Opening tests
        // prevails, as results are only reached there.
        const int what = below(100);
        if (what < 55)
            return openTest(favourite);
        if (what < 63)
            return openTest(Test(below(testCount)));
        if (what < 71) {
            note(QStringLiteral("open About"));
            m_main->ui().aboutAction->trigger();
            m.about = true;
            return true;
        }
        if (what < 83)
            return hoverLink(false);
        if (what < 90)
            return hoverLink(true);
        // Made only after the other branches have returned, so it catches just the help requests
        // below. No viewer is expected from them, and the model's viewer flag stays unchanged.
        HelpRecorder help;
        QList<HelpRecorder::Request> expected;
        if (what < 95) {
            note(QStringLiteral("menu: help contents"));
            m_main->ui().helpContentsAction->trigger();
            expected = {{.show = HelpRecorder::Request::Show::Contents}};
        } else {
            note(QStringLiteral("F1 on the main window"));
            if (!activate(m_main.get()))
                return fail(QStringLiteral("the main window could not be activated"));
            QTest::keyClick(m_main.get(), Qt::Key_F1);
            expected = {{.show = HelpRecorder::Request::Show::Topic, .topic = helptopics::mainWindow}};
        }
        return same(help.calls, expected, QStringLiteral("help calls"));
    }

    bool inTest(Test test, double interruptions)
    {
        ProgramModel &m = *m_model;
        TestModel &t = m.test(test);
        platform::Window *w = window(test);
        const double roll = m_random.generateDouble();
        // interruptions is the share of steps that are not answers. walk() keeps it between 0.005
        // and 0.085; much higher, and few walks would get through the 22 or 23 answers that a
        // result can take.
        if (roll >= interruptions) {
            // Answers, also where none can be given.
            if (chance(0.6)) {
                const int code = 1 + below(answerButtonsOf[std::size_t(test)]);
                note(QStringLiteral("click answer %1").arg(code));
                clickAt(answerButton(test, code));
                // Whether the model took the answer does not matter here. If it refused, nothing
                // in it changed, and the window must not have changed either.
                t.answer(code);
            } else {
                const QList<Key> keys = keysOf(test);
                const Key key = keys[below(int(keys.size()))];
                note(QStringLiteral("key «%1»").arg(key.c));
                // About three in ten digits come from the keypad; for letters the flag has no
                // effect.
                typeKey(w, key.c, chance(0.3));
                t.answer(key.code);
            }
            return true;
        }
        // Out of a hundred: 22 restart, 14 leave by the button, 10 close by the title bar, 14 ask
        // for help with a recorder, 8 open the real viewer, 8 close it, and 8 each go to Escape, a
        // click on the question box and a click on the status bar.
        const int what = below(100);
        if (what < 22) {
            note(QStringLiteral("Пройти заново"));
            clickAt(restartButton(test));
            t.reset();
        } else if (what < 36) {
            note(QStringLiteral("Выход из теста"));
            clickAt(leaveButton(test));
            // Only the window goes: the test keeps its state in the model, and agrees() goes on
            // comparing it with the hidden window until the test is opened again.
            m.open.reset();
        } else if (what < 46) {
            note(QStringLiteral("title bar close"));
            w->close();
            m.open.reset();
        } else if (what < 60) {
            HelpRecorder help;
            const QList<HelpRecorder::Request> expected{
                {.show = HelpRecorder::Request::Show::Topic, .topic = helpTopicOf(test)}};
            if (chance(0.5)) {
                note(QStringLiteral("help button"));
                clickAt(helpButton(test));
            } else {
                note(QStringLiteral("F1"));
                if (!activate(w))
                    return fail(QStringLiteral("test window could not be activated"));
                QTest::keyClick(w, Qt::Key_F1);
            }
            return same(help.calls, expected, QStringLiteral("help calls"));
        } else if (what < 68) {
            note(QStringLiteral("help button, real viewer"));
            // No recorder exists in this branch, so the request reaches the program's own viewer.
            // The viewer may be open already; the flag is then simply set again.
            clickAt(helpButton(test));
            m.viewer = true;
        } else if (what < 76) {
            if (platform::HelpViewer *viewer = visibleViewer()) {
                note(QStringLiteral("close the help viewer"));
                QTest::keyClick(viewer, Qt::Key_Escape);
            } else {
                note(QStringLiteral("no viewer to close"));
            }
            // True in both cases: either the viewer has just been closed or there was none.
            m.viewer = false;
        } else if (what < 84) {
            note(QStringLiteral("Escape"));
            if (!activate(w))
                return fail(QStringLiteral("test window could not be activated"));
            // The model does not change: Escape must neither close a test nor count as an answer.
            QTest::keyClick(w, Qt::Key_Escape);
        } else if (what < 92) {
            note(QStringLiteral("click the question box"));
            // Changes nothing in the model, but may move the focus: typeKey() sends later keys to
            // the focused control, so answers by key must work from there too.
            clickAt(questionBox(test));
        } else {
            note(QStringLiteral("click the status bar"));
            clickAt(statusBar(test));
        }
        return true;
    }

    // A fresh program each time, so that a seed replays alone.
    void startWalk(quint32 seed)
    {
        m_seed = seed;
        m_event = 0;
        m_trail.clear();
        m_failure.clear();
        m_random.seed(seed);
        m_model.reset();
        // The old program is destroyed before the next one is made, so that two never exist side
        // by side.
        m_main.reset();
        m_main = startProgram();
        // Clicks are sent through the window handle, so the window has to be on screen before the
        // first step.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_model = std::make_unique<ProgramModel>();
        m_urls = std::make_unique<UrlRecorder>();
        // On failure this leaves only startWalk(), not the test function. Callers therefore have
        // to ask currentTestFailed() before they go on.
        QVERIFY2(agrees(), qPrintable(m_failure));
    }

    // Returns the number of results reached.
    int walk(Test favourite, int events)
    {
        // Some walks are long runs of answers, some are full of interruptions.
        const double interruptions = 0.005 + m_random.generateDouble() * 0.08;
        ProgramModel &model = *m_model;
        int finishes = 0;
        for (int i = 0; i < events; ++i) {
            // Remembered before the step, so that a result is counted when it is reached and not
            // again while the finished test stays open.
            const bool wasFinished = model.open && model.test(*model.open).finished;
            const bool done = model.open ? inTest(*model.open, interruptions) : onMain(favourite);
            // Lets the events that the step has posted take effect before the windows are
            // compared.
            QCoreApplication::processEvents();
            // Stops at the first disagreement. The model no longer matches from there on, and
            // further steps would only bury the cause.
            if (!done || !agrees())
                return finishes;
            if (model.open && !wasFinished && model.test(*model.open).finished)
                ++finishes;
        }
        return finishes;
    }

    // Closes a viewer that the walk left open and gives up the URL recorder; needed after failed
    // walks too.
    void endWalk()
    {
        if (platform::HelpViewer *viewer = visibleViewer())
            viewer->close();
        m_urls.reset();
    }

    void randomWalk(Test favourite)
    {
        // Works in a helper as well, since it reads the current data row of whichever test
        // function is running.
        QFETCH(quint32, seed);
        startWalk(seed);
        if (QTest::currentTestFailed())
            return;
        int events = qEnvironmentVariableIntValue("MIRVETA_RANDOM_EVENTS");
        // An unset or unreadable variable reads as 0, so anything that is not positive falls back
        // to 300 steps.
        if (events <= 0)
            events = 300;
        const int finishes = walk(favourite, events);
        endWalk();
        // Comes after endWalk(), because a failure returns at once and would skip the clean-up.
        QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));
        qDebug("seed %u: %d events, %d results reached", seed, m_event, finishes);
    }

    // Fills the rows of the three walk functions: the twenty fixed seeds unless MIRVETA_SEEDS
    // replaces them, then those from the environment.
    static void seeds()
    {
        QTest::addColumn<quint32>("seed");
        bool replace = false;
        const QList<quint32> extra = seedsFromEnvironment(&replace);
        if (!replace) {
            for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u, 377u, 610u, 987u, 1597u,
                                 2584u, 4181u, 6765u, 10946u})
                QTest::addRow("seed %u", seed) << seed;
        }
        for (quint32 seed : extra)
            QTest::addRow("seed %u", seed) << seed;
    }

    // Drops one known message and hands every other to the handler that was installed before. It
    // is static because Qt takes a plain function pointer.
    static void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The offscreen platform says so each time a window is raised.
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        previousHandler()(type, context, message);
    }
    // Returns a reference to its static variable, so that initTestCase() can store the old handler
    // in it and the filter can call it.
    static QtMessageHandler &previousHandler()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

private Q_SLOTS:
    void initTestCase() { previousHandler() = qInstallMessageHandler(quietPlatformNotes); }

    // Each pair runs one walk per seed. The favourite test is only the likeliest to be opened; the
    // other two turn up in the same walk, which is how state leaking between them shows.
    void loveScale_data() { seeds(); }
    void loveScale() { randomWalk(LoveScale); }

    void multipleChoice_data() { seeds(); }
    void multipleChoice() { randomWalk(MultipleChoice); }

    void yesNo_data() { seeds(); }
    void yesNo() { randomWalk(YesNo); }

    // "Выход из программы" after a walk, from wherever that walk left the test.
    void leaveProgramAfterAWalk_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<quint32>("seed");
        // Two seeds for each of the three tests, six rows.
        for (quint32 seed : {7u, 11u}) {
            for (Test test : allTests)
                QTest::addRow("%s, seed %u", nameOf(test), seed) << test << seed;
        }
    }

    void leaveProgramAfterAWalk()
    {
        QFETCH(Test, test);
        QFETCH(quint32, seed);
        startWalk(seed);
        if (QTest::currentTestFailed())
            return;
        // Takes 40 to 79 steps, the number drawn from the seeded generator too, so that it replays
        // with the rest.
        walk(test, 40 + below(40));
        // Into the test, if the walk ended elsewhere.
        if (m_failure.isEmpty() && m_model->about) {
            // About has to go first: it is modal and would swallow the clicks that lead to the
            // test.
            clickAt(about()->ui().okButton);
            m_model->about = false;
        }
        // Also true when no test is open, since an empty optional differs from any test. If
        // another one is open, it is left first, because tests are opened from the main window.
        if (m_failure.isEmpty() && m_model->open != test) {
            if (m_model->open) {
                clickAt(leaveButton(*m_model->open));
                m_model->open.reset();
            }
            openTest(test);
            QCoreApplication::processEvents();
            // The result can be ignored here: a disagreement stays in m_failure, which is checked
            // after endWalk().
            agrees();
        }
        endWalk();
        QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));

        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QPushButton *button = leaveProgramButton(test);
        // Queued so that the click happens inside exec(), where a request to quit takes effect.
        QTimer::singleShot(0, this, [button] { clickAt(button); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // guard
        const int code = QCoreApplication::exec();
        // The process would end here; the next case starts a new program.
        QCOMPARE(code, 0);
        // Once exactly: leaving from a test window must not announce the end twice, and every
        // window has to be hidden by then.
        QCOMPARE(quitting.count(), 1);
        QVERIFY(!m_main->isVisible());
        QVERIFY(!about()->isVisible());
        for (Test t : allTests)
            QVERIFY(!window(t)->isVisible());
    }

    void cleanupTestCase()
    {
        // Puts the earlier handler back, so that messages no longer pass through this class once
        // its cases are done.
        qInstallMessageHandler(previousHandler());
        m_model.reset();
        m_main.reset();
    }
};

QTEST_MAIN(RandomWalkTest)
#include "tst_random.moc"
