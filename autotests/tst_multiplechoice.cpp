// The multiple-choice test: the rows each question offers, three picks at
// question 3 on an unchanged screen, and the first result after start-up.
// What the three test windows share (result, starting again) is
// tst_testwindows' table.

#include "helpers.h"

#include "platform/widgets/glyphbutton.h"
#include "testwindows/multiplechoicewindow.h"
#include "core/multiplechoice.h"
#include "ui_mainwindow.h"
#include "ui_multiplechoicewindow.h"

#include <QtTest>

#include <set>

using multiplechoice::MultipleChoiceWindow;

namespace {

// Every press of a full run: question 3 takes three.
QList<int> slots()
{
    QList<int> out;
    for (int q = 1; q <= 20; ++q) {
        // Gives 22 entries for 20 questions: 1, 2, 3, 3, 3, 4 and so on up to 20.
        for (int i = 0; i < (q == 3 ? 3 : 1); ++i)
            out.append(q);
    }
    return out;
}

// Question and row count from 1, the tables from 0.
int weight(int question, int row)
{
    return multiplechoice::data::questions[std::size_t(question - 1)].options[std::size_t(row - 1)].weight;
}

// A run of presses whose weights add up to target, or an empty list.
QList<int> answersFor(int target)
{
    const QList<int> s = slots();
    // reachable[i] holds every sum that the presses from i to the end can add up to. The extra
    // last set stands for no presses left and holds only 0. It is filled backwards: were the last
    // question's weights 3 and 1, the set before it would be {1, 3}.
    std::vector<std::set<int>> reachable(std::size_t(s.size() + 1));
    reachable.back().insert(0);
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        for (int rest : reachable[std::size_t(i + 1)]) {
            for (int row = 1; row <= rowsOf(s[i]); ++row)
                reachable[std::size_t(i)].insert(rest + weight(s[i], row));
        }
    }
    if (!reachable[0].count(target))
        return {};
    QList<int> answers;
    int left = target;
    // Takes, at each press, the first row after which the remaining presses can still make up what
    // is left. The sets guarantee that such a row exists, so no choice has to be undone. The break
    // keeps one press from being given two rows.
    for (qsizetype i = 0; i < s.size(); ++i) {
        for (int row = 1; row <= rowsOf(s[i]); ++row) {
            if (reachable[std::size_t(i + 1)].count(left - weight(s[i], row))) {
                answers.append(row);
                left -= weight(s[i], row);
                break;
            }
        }
    }
    return answers;
}

} // namespace

// The base supplies m_test, the window under test, along with the calls that start the program and
// reopen the window.
class MultipleChoiceTest : public QObject, private OpenedFromMain<MultipleChoiceWindow>
{
    Q_OBJECT

private:

    const Ui::MultipleChoiceWindow &ui() const { return m_test->ui(); }
    void answer(int row) { QTest::mouseClick(m_test->answerButton(row), Qt::LeftButton); }
    void answerAll(const QList<int> &rows)
    {
        for (int row : rows)
            answer(row);
    }
    QString questionPanel() const { return ui().statusBar->panelText(1); }
    QString pointsPanel() const { return ui().statusBar->panelText(2); }
    static QString question(int n) { return QStringLiteral("Вы отвечаете на вопрос № %1").arg(n); }
    static QString questionText(int n) { return platform::text(multiplechoice::data::questions[std::size_t(n - 1)].text); }
    // Bands count from 0, while the questions above count from 1.
    static QString bandText(int band) { return platform::text(multiplechoice::data::bands[std::size_t(band)].text); }

    // Goes through all ten rows: those in use need a text and an enabled button, the others
    // neither. Leftovers of a longer question therefore fail.
    void verifyRows(int rows)
    {
        for (int row = 1; row <= 10; ++row) {
            const bool used = row <= rows;
            QCOMPARE(plain(m_test->optionBox(row)).isEmpty(), !used);
            QCOMPARE(m_test->answerButton(row)->isEnabled(), used);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        startProgramOnce();
        QVERIFY(m_test);
        // firstFinishShowsItsBand() depends on this: no result may have been shown before it.
        QVERIFY(plain(ui().resultBox).isEmpty());
    }

    void init()
    {
        QVERIFY(reopen());
    }

    // First on purpose: the result box is still empty from start-up, and
    // the highest total must fill it too.
    void firstFinishShowsItsBand()
    {
        const QList<int> answers = answersFor(119);
        // answersFor() returns an empty list for a total it cannot reach; checking for 22 presses
        // catches that before anything is clicked.
        QCOMPARE(answers.size(), 22);
        answerAll(answers);
        QCOMPARE(m_test->run().points, 119);
        QCOMPARE(plain(ui().resultBox), bandText(2));
    }

    void rowsOfEveryQuestion_data()
    {
        QTest::addColumn<int>("number");
        for (int q = 1; q <= 20; ++q)
            QTest::addRow("question %d", q) << q;
    }

    void rowsOfEveryQuestion()
    {
        QFETCH(int, number);
        // Reach the question through the widest rows first, so that leftovers
        // of a longer question would show.
        const QList<int> s = slots();
        // Stops at the first press that belongs to the wanted question. For question 4 that is
        // after five presses (1, 2, 3, 3, 3); for question 3 after two, so the pick is still 1.
        for (qsizetype i = 0; i < s.size() && s[i] < number; ++i)
            answer(rowsOf(s[i]));
        QCOMPARE(m_test->run().question, number);
        QCOMPARE(m_test->run().pick, 1);
        QCOMPARE(plain(ui().questionBox), questionText(number));
        verifyRows(rowsOf(number));
        QCOMPARE(questionPanel(), question(number));
    }

    void threePicksOnAnUnchangedScreen()
    {
        answerAll({1, 1});
        QCOMPARE(questionPanel(), question(3));
        QStringList before;
        for (int row = 1; row <= 10; ++row)
            before << plain(m_test->optionBox(row));
        // Presses the same row both times, so a row already picked must stay enabled and count
        // again.
        for (int pick = 1; pick <= 2; ++pick) {
            answer(5);
            QCOMPARE(questionPanel(), question(3));
            QCOMPARE(plain(ui().questionBox), questionText(3));
            for (int row = 1; row <= 10; ++row) {
                QCOMPARE(plain(m_test->optionBox(row)), before[row - 1]);
                QVERIFY(m_test->answerButton(row)->isEnabled());
            }
        }
        // The panel is one answer behind. Row 5 has been pressed twice by now, 7 points each, yet
        // the panel shows 18 and not 25.
        QCOMPARE(pointsPanel(), QStringLiteral("Очки: %1").arg(6 + 5 + 7));
        answer(5);
        QCOMPARE(questionPanel(), question(4));
        QCOMPARE(plain(ui().questionBox), questionText(4));
        verifyRows(3);
        // The run itself holds the full total, all three picks included: 6 + 5 + 21 = 32.
        QCOMPARE(m_test->run().points, 6 + 5 + 21);
        answer(1);
        QCOMPARE(questionPanel(), question(5));
    }

    void questionPanelStaysAtTheLastQuestion()
    {
        // 21 of the 22 presses: the last question is on screen but not answered. The press after
        // it finishes the test and must not move the panel to 21.
        answerAll(QList<int>(21, 1));
        QCOMPARE(questionPanel(), question(20));
        answer(1);
        QCOMPARE(questionPanel(), question(20));
    }
};

QTEST_MAIN(MultipleChoiceTest)
#include "tst_multiplechoice.moc"
