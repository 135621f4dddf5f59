// The tests' rules without any window: whole runs through the scoring
// functions, their totals and bands, and how the question counter moves.

#include "quiz/scoring.h"

#include <QtTest>

#include <vector>

namespace {

// A run of answer codes through one test's rules, as the windows take it.
struct Run {
    int total = 0;
    int answers = 0;
    std::vector<int> panels; // the question panel after each answer
};

template<typename Points, typename Next, typename Advances, typename Writes>
Run walk(const std::vector<int> &codes, Points points, Next next, Advances advances, Writes writes)
{
    Run run;
    int step = 1;
    int counter = 1;
    int panel = 1;
    for (int code : codes) {
        if (step == quiz::finished)
            break; // the result takes no answer
        if (advances(step))
            ++counter;
        if (writes(step))
            panel = counter;
        run.total += points(step, code);
        step = next(step);
        ++run.answers;
        run.panels.push_back(panel);
    }
    return run;
}

Run loveScale(const std::vector<int> &codes)
{
    using namespace lovescale;
    return walk(
        codes, [](int, int code) { return scoring::points(code); }, scoring::nextStep, [](int) { return true; },
        [](int step) { return step < data::questionCount; });
}

Run multipleChoice(const std::vector<int> &codes)
{
    using namespace multiplechoice::scoring;
    return walk(codes, points, nextStep, advancesCounter, writesQuestionPanel);
}

Run yesNo(const std::vector<int> &codes)
{
    using namespace yesno;
    return walk(codes, scoring::points, scoring::nextStep, [](int) { return true; },
                [](int step) { return step < data::questionCount; });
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
        const Run run = test == 2 ? loveScale(codes) : test == 1 ? multipleChoice(codes) : yesNo(codes);
        QCOMPARE(run.total, total);
        QCOMPARE(run.answers, answers);
    }

    // The panel always shows the question on screen: 3 through question 3's
    // three picks, 4 once question 4 shows, 5 after it; the last number
    // stays after the last answer.
    void multipleChoicePanel()
    {
        const Run run = multipleChoice(repeated(1, 22));
        const std::vector<int> expected = {2, 3, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20};
        QCOMPARE(run.panels, expected);
        const Run love = loveScale(repeated(1, 14));
        QCOMPARE(love.panels.front(), 2);
        QCOMPARE(love.panels.back(), 14);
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
