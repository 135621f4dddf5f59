// The tests' rules without any window: whole runs through the same answer()
// the windows call, their totals and bands, and how the panels move.

#include "quiz/scoring.h"

#include <QtTest>

#include <vector>

namespace {

// A run of answer codes through one test's rules, as its window takes them.
struct Walk {
    quiz::Run run;
    int answers = 0;         // answers taken; the result takes none
    std::vector<int> panels; // the question panel after each answer
    std::vector<int> shownPoints; // the points panel after each answer
};

Walk walk(const quiz::Rules &rules, const std::vector<int> &codes)
{
    Walk walk;
    for (int code : codes) {
        const quiz::Run next = quiz::answer(rules, walk.run, code);
        if (next == walk.run)
            break;
        walk.run = next;
        ++walk.answers;
        walk.panels.push_back(next.questionPanel);
        walk.shownPoints.push_back(next.pointsPanel.value_or(-1));
    }
    return walk;
}

const quiz::Rules &rulesOf(int test)
{
    return test == 2 ? lovescale::scoring::rules : test == 1 ? multiplechoice::scoring::rules : yesno::scoring::rules;
}

std::vector<int> repeated(int code, int times)
{
    return std::vector<int>(std::size_t(times), code);
}

} // namespace

class ScoringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<std::vector<int>>("codes");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("answers");
        QTest::newRow("love: every «Да, это так»") << 2 << repeated(1, 14) << 56 << 14;
        QTest::newRow("love: every «Это совсем не так»") << 2 << repeated(4, 14) << 14 << 14;
        QTest::newRow("love: answers after the last are not taken") << 2 << repeated(2, 20) << 42 << 14;
        // Question 3 takes three picks: 22 answers in all.
        // Row А's weights, question by question (question 3 three times):
        // 6 5 6·3 2 4 6 1 3 3 3 1 1 7 1 1 6 6 4 5 3.
        QTest::newRow("choice: А throughout") << 1 << repeated(1, 22) << 86 << 22;
        {
            std::vector<int> flirting = {3, 1, 5, 5, 5};
            flirting.resize(22, 1);
            std::vector<int> mixed = {3, 1, 1, 2, 3};
            mixed.resize(22, 1);
            // В at 1 (0), А at 2 (5), then question 3, then А from 4 on (57).
            QTest::newRow("choice: three picks of «флиртовать» add 21") << 1 << flirting << 0 + 5 + 21 + 57 << 22;
            QTest::newRow("choice: three different picks add their weights") << 1 << mixed << 0 + 5 + 6 + 1 + 1 + 57
                                                                             << 22;
        }
        QTest::newRow("yes-no: every «Да»") << 3 << repeated(yesno::data::yes, 23) << 20 << 23;
        QTest::newRow("yes-no: every «Нет»") << 3 << repeated(yesno::data::no, 23) << 3 << 23;
        std::vector<int> keyed;
        for (const auto &q : yesno::data::questions)
            keyed.push_back(q.keyed);
        QTest::newRow("yes-no: every keyed answer") << 3 << keyed << 23 << 23;
    }

    void totals()
    {
        QFETCH(int, test);
        QFETCH(std::vector<int>, codes);
        QFETCH(int, total);
        QFETCH(int, answers);
        const Walk done = walk(rulesOf(test), codes);
        QCOMPARE(done.run.points, total);
        QCOMPARE(done.answers, answers);
        QVERIFY(done.run.finished);
        QCOMPARE(done.run.pointsPanel, std::optional<int>(total));
    }

    // The panel always shows the question on screen: 3 through question 3's
    // three picks, 4 once question 4 shows, 5 after it; the last number
    // stays after the last answer.
    void multipleChoicePanel()
    {
        const Walk choice = walk(multiplechoice::scoring::rules, repeated(1, 22));
        const std::vector<int> expected = {2, 3, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20};
        QCOMPARE(choice.panels, expected);
        const Walk love = walk(lovescale::scoring::rules, repeated(1, 14));
        QCOMPARE(love.panels.front(), 2);
        QCOMPARE(love.panels.back(), 14);
    }

    // The points panel lags one answer behind until the result shows the
    // total; starting again leaves it as it was until the next answer.
    void pointsPanel()
    {
        const Walk love = walk(lovescale::scoring::rules, {2, 1, 4});
        QCOMPARE(love.shownPoints, (std::vector<int>{0, 3, 7}));
        QCOMPARE(love.run.points, 8);
        const quiz::Run again = quiz::restart(love.run);
        QCOMPARE(again.pointsPanel, std::optional<int>(7));
        QCOMPARE(again.points, 0);
        QCOMPARE(again.question, 1);
        QCOMPARE(again.questionPanel, 1);
        QCOMPARE(quiz::answer(lovescale::scoring::rules, again, 1).pointsPanel, std::optional<int>(0));
    }

    void bands_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("from");
        QTest::newRow("choice 28, the lowest") << 1 << 28 << 28;
        QTest::newRow("choice 50") << 1 << 50 << 28;
        QTest::newRow("choice 51") << 1 << 51 << 51;
        QTest::newRow("choice 76") << 1 << 76 << 51;
        QTest::newRow("choice 77") << 1 << 77 << 77;
        QTest::newRow("choice 102") << 1 << 102 << 77;
        QTest::newRow("choice 103") << 1 << 103 << 77;
        QTest::newRow("choice 119, the highest") << 1 << 119 << 77;
        QTest::newRow("yes-no 4") << 3 << 4 << 0;
        QTest::newRow("yes-no 5") << 3 << 5 << 5;
        QTest::newRow("yes-no 14") << 3 << 14 << 5;
        QTest::newRow("yes-no 15") << 3 << 15 << 15;
        QTest::newRow("yes-no 22") << 3 << 22 << 15;
        QTest::newRow("yes-no 23") << 3 << 23 << 23;
    }

    void bands()
    {
        QFETCH(int, test);
        QFETCH(int, total);
        QFETCH(int, from);
        const quiz::Band *band = test == 1 ? quiz::bandFor(multiplechoice::data::bands, total)
                                           : quiz::bandFor(yesno::data::bands, total);
        QVERIFY(band);
        QCOMPARE(band->from, from);
    }
};

QTEST_GUILESS_MAIN(ScoringTest)
#include "tst_scoring.moc"
