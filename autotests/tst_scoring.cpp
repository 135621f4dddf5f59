// The tests' rules without any window: whole runs through the same answer()
// the windows call, their totals and bands, and how the panels move.

#include "questionnaire.h"

#include "core/scoring.h"

#include <QtTest>

#include <vector>

namespace {

// A run of answer codes through one test's rules, as its window takes them.
struct Walk {
    quiz::Run run;
    int answers = 0;         // answers taken; the result takes none
    std::vector<int> panels; // the question panel (the question on screen) after each answer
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
        walk.panels.push_back(next.question);
        walk.shownPoints.push_back(next.pointsPanel.value_or(-1));
    }
    return walk;
}

std::vector<int> repeated(int code, int times)
{
    return std::vector<int>(std::size_t(times), code);
}

std::vector<int> followedBy(std::vector<int> first, int code, int total)
{
    first.resize(std::size_t(total), code);
    return first;
}

// Yes-no: the keyed answer on the first `keyedFirst` questions, the other
// answer on the rest.
std::vector<int> keyedFirst(int keyedFirst)
{
    std::vector<int> answers;
    for (const auto &q : yesno::data::questions) {
        const bool keyed = int(answers.size()) < keyedFirst;
        answers.push_back(keyed == (q.keyed == yesno::data::yes) ? yesno::data::yes : yesno::data::no);
    }
    return answers;
}

// The question panel as the questionnaires describe it: a counter that each
// answer advances, but for the first and third picks of a question that
// takes three, and that the panel takes after every answer but a second
// pick and the last one. The program shows the question on screen instead.
struct CountedPanel {
    int counter = 1;
    int panel = 1;
};

constexpr CountedPanel afterAnswer(const quiz::Rules &rules, const quiz::Run &run, CountedPanel counted)
{
    if (run.finished)
        return counted; // the result takes no answer
    if (rules.picksOf(run.question) == 1 || run.pick == 2)
        ++counted.counter;
    if (run.question < rules.questionCount && run.pick != 2)
        counted.panel = counted.counter;
    return counted;
}

// Both show the same number on every run a person can reach: a fresh run
// (where restarting and opening a test again lead) through every answer,
// whatever its code, to the result and on past it. An answer's code moves
// only the points, so one walk covers every run.
constexpr bool countedPanelShowsTheQuestion(const quiz::Rules &rules)
{
    quiz::Run run;
    CountedPanel counted;
    for (int answers = 0; answers <= 3 * rules.questionCount + 1; ++answers) {
        if (counted.panel != run.question)
            return false;
        const quiz::Run next = quiz::answer(rules, run, 1);
        for (int code = -1; code <= quiz::maxRows + 1; ++code) {
            const quiz::Run other = quiz::answer(rules, run, code);
            if (other.question != next.question || other.pick != next.pick || other.finished != next.finished)
                return false;
        }
        counted = afterAnswer(rules, run, counted);
        run = next;
    }
    return run.finished && quiz::restart(run).question == 1 && quiz::restart(run).pick == 1;
}

static_assert(countedPanelShowsTheQuestion(lovescale::scoring::rules));
static_assert(countedPanelShowsTheQuestion(multiplechoice::scoring::rules));
static_assert(countedPanelShowsTheQuestion(yesno::scoring::rules));

} // namespace

class ScoringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<std::vector<int>>("codes");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("answers");
        using enum Test;
        QTest::newRow("love: every «Да, это так»") << LoveScale << repeated(1, 14) << 56 << 14;
        QTest::newRow("love: every «Вероятно это так»") << LoveScale << repeated(2, 14) << 42 << 14;
        QTest::newRow("love: every «Вряд ли это так»") << LoveScale << repeated(3, 14) << 28 << 14;
        QTest::newRow("love: every «Это совсем не так»") << LoveScale << repeated(4, 14) << 14 << 14;
        QTest::newRow("love: cycling through the scale")
            << LoveScale << std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2} << 37 << 14;
        QTest::newRow("love: the last answer differs") << LoveScale << followedBy(repeated(4, 13), 1, 14) << 17 << 14;
        QTest::newRow("love: answers after the last are not taken") << LoveScale << repeated(2, 20) << 42 << 14;
        // Question 3 takes three picks: 22 answers in all.
        // Row А's weights, question by question (question 3 three times):
        // 6 5 6·3 2 4 6 1 3 3 3 1 1 7 1 1 6 6 4 5 3.
        QTest::newRow("choice: А throughout") << MultipleChoice << repeated(1, 22) << 86 << 22;
        // В at 1 (0), А at 2 (5), then question 3, then А from 4 on (57).
        QTest::newRow("choice: three picks of «флиртовать» add 21")
            << MultipleChoice << followedBy({3, 1, 5, 5, 5}, 1, 22) << 0 + 5 + 21 + 57 << 22;
        QTest::newRow("choice: three different picks add their weights")
            << MultipleChoice << followedBy({3, 1, 1, 2, 3}, 1, 22) << 0 + 5 + 6 + 1 + 1 + 57 << 22;
        QTest::newRow("choice: «флиртовать» three times, А elsewhere")
            << MultipleChoice << followedBy({1, 1, 5, 5, 5}, 1, 22) << 86 - 18 + 21 << 22;
        QTest::newRow("choice: А, Б and В at question 3, А elsewhere")
            << MultipleChoice << followedBy({1, 1, 1, 2, 3}, 1, 22) << 86 - 18 + 8 << 22;
        QTest::newRow("choice: row В at question 1 adds nothing")
            << MultipleChoice << followedBy({3}, 1, 22) << 86 - 6 << 22;
        QTest::newRow("choice: the lowest of every question")
            << MultipleChoice << std::vector<int>{3, 2, 2, 2, 2, 1, 4, 2, 1, 3, 2, 2, 1, 1, 2, 1, 1, 2, 3, 4, 2, 2} << 28
            << 22;
        QTest::newRow("yes-no: every «Да»") << YesNo << repeated(yesno::data::yes, 23) << 20 << 23;
        QTest::newRow("yes-no: every «Нет»") << YesNo << repeated(yesno::data::no, 23) << 3 << 23;
        QTest::newRow("yes-no: every keyed answer") << YesNo << keyedFirst(23) << 23 << 23;
        for (int total : {0, 4, 5, 14, 15, 22})
            QTest::addRow("yes-no: keyed on the first %d", total) << YesNo << keyedFirst(total) << total << 23;
    }

    void totals()
    {
        QFETCH(Test, test);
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
        QCOMPARE(quiz::answer(lovescale::scoring::rules, again, 1).pointsPanel, std::optional<int>(0));
    }

    void bands_data()
    {
        QTest::addColumn<Test>("test");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("from");
        using enum Test;
        QTest::newRow("choice 28, the lowest") << MultipleChoice << 28 << 28;
        QTest::newRow("choice 50") << MultipleChoice << 50 << 28;
        QTest::newRow("choice 51") << MultipleChoice << 51 << 51;
        QTest::newRow("choice 76") << MultipleChoice << 76 << 51;
        QTest::newRow("choice 77") << MultipleChoice << 77 << 77;
        QTest::newRow("choice 102") << MultipleChoice << 102 << 77;
        QTest::newRow("choice 103") << MultipleChoice << 103 << 77;
        QTest::newRow("choice 119, the highest") << MultipleChoice << 119 << 77;
        QTest::newRow("yes-no 0") << YesNo << 0 << 0;
        QTest::newRow("yes-no 4") << YesNo << 4 << 0;
        QTest::newRow("yes-no 5") << YesNo << 5 << 5;
        QTest::newRow("yes-no 14") << YesNo << 14 << 5;
        QTest::newRow("yes-no 15") << YesNo << 15 << 15;
        QTest::newRow("yes-no 22") << YesNo << 22 << 15;
        QTest::newRow("yes-no 23") << YesNo << 23 << 23;
    }

    void bands()
    {
        QFETCH(Test, test);
        QFETCH(int, total);
        QFETCH(int, from);
        const quiz::Band *band = test == Test::MultipleChoice ? quiz::bandFor(multiplechoice::data::bands, total)
                                                              : quiz::bandFor(yesno::data::bands, total);
        QVERIFY(band);
        QCOMPARE(band->from, from);
    }
};

QTEST_GUILESS_MAIN(ScoringTest)
#include "tst_scoring.moc"
