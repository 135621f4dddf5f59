// The core alone, without Qt: for each test and a person's steps through
// it (answers, restarting, leaving and opening again), what the window
// shows, says and takes. This program links the core and the standard
// library only, so that it builds at all proves the core needs no Qt.

#include "core/testview.h"
#include "steps.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quiz::TestId;

// Raised by check() alone and read once in main(), where it decides the exit code.
int failures = 0;

// Reports a failed expectation and goes on, so that one run shows all the failures. The got and
// wanted lines are left out only when both texts are empty; with one of them empty, both are still
// printed, the empty one as «».
void check(bool ok, std::string_view name, std::string_view what, std::string_view got = {},
           std::string_view wanted = {})
{
    if (ok)
        return;
    ++failures;
    // A string_view need not end in a zero byte, so the length goes along as the precision, which
    // printf takes as an int.
    std::printf("FAIL %.*s: %.*s\n", int(name.size()), name.data(), int(what.size()), what.data());
    if (!got.empty() || !wanted.empty())
        std::printf("  got    «%.*s»\n  wanted «%.*s»\n", int(got.size()), got.data(), int(wanted.size()),
                    wanted.data());
}

using steps::Reopen;
using steps::Restart;
using steps::times;
using steps::walk;

// One row of the table that views() walks. The rows are filled by position, so a new field belongs
// at the end with a default, as the last two have, or all the rows must change.
struct Case {
    const char *name;
    TestId test;
    // Answers are numbered from 1. A number that is no open answer belongs here too: in {5, 0, 2}
    // on the love scale only the 2 counts, so the window stands at question 2.
    std::vector<int> steps;
    // What the window shows, says and takes after them.
    std::string_view heading;
    std::string_view question;
    std::string_view questionPanel;
    // No value here is itself an expectation: the view must give no points at all, as before the
    // first answer. In the field for the lower box, no value means that nothing is checked.
    std::optional<std::string_view> pointsPanel;
    // Compared whole, so its length fixes the number of rows as well: ten for the multiple-choice
    // test, even where a question uses three.
    std::string_view enabled; // each answer: '+' takes a press, '-' does not
    std::string_view spoken;  // the start of what is said
    std::optional<std::string_view> lower = std::nullopt;
    std::string_view options = {}; // rows with an option shown: '+', empty: '-'
};

// Takes n as the window counts, from 1, and returns a view into the test's data. An n of 0 would
// wrap round to a huge index.
std::string_view statement(int n)
{
    return lovescale::data::statements[std::size_t(n - 1)];
}

// Builds a string of its own, since string views cannot be added together. The parts are put in as
// they are, so callers write the spaces and full stops themselves.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string s;
    for (std::string_view p : parts)
        s += p;
    return s;
}

// These strings have to stand above the table of cases: objects at this level are set up in the
// order they are written, and the table keeps views into them, not copies.
const std::string loveFirst = joined({"Вопрос 1 из 14. ", statement(1)});
const std::string loveSecond = joined({"Вопрос 2 из 14. ", statement(2)});
// 56 is fourteen times the first answer at 4 points. The last answer gives 1, which makes 14 the
// lowest result.
const std::string loveResult = joined({lovescale::data::congratulation, " Очки: 56. Сверьте набранные очки"});
const std::string choiceThird = joined({"Вопрос 3 из 20. ", multiplechoice::data::questions[2].text,
                                        " А) сплетничать; Б) сидеть за компьютером;"});
// 22 answers lead here, not 20, because question 3 takes three.
const std::string choiceResult = joined({multiplechoice::data::congratulation, ". Очки: 55. У Вас всё в порядке."});
const std::string_view yesNoBand20 = yesno::data::bands[2].text; // 15 to 22

// The points follow an answer late in all three tests. On the love scale {1, 2, 3} is worth 4 + 3
// + 2, yet the panel says 7 until the next answer; the result counts them all. In the
// multiple-choice test the panel goes 6, 11, 18, 25 over the steps {1, 1, 5, 5, 5}: the row
// pressed three times at question 3 adds 7 a time, and the third 7 is not in yet. The same row may
// be picked again within a question.
const std::vector<Case> cases{
    // The love scale: the points panel one answer behind, kept on restarting
    // and on opening again, until the next answer.
    {"love, opened", TestId::LoveScale, {}, "Вопрос 1 из 14", statement(1), "Вы отвечаете на вопрос № 1",
     std::nullopt, "++++", loveFirst, lovescale::data::invitation},
    {"love, one answer", TestId::LoveScale, {2}, "Вопрос 2 из 14", statement(2), "Вы отвечаете на вопрос № 2",
     "Очки: 0", "++++", loveSecond, lovescale::data::invitation},
    {"love, three answers", TestId::LoveScale, {1, 2, 3}, "Вопрос 4 из 14", statement(4),
     "Вы отвечаете на вопрос № 4", "Очки: 7", "++++", "Вопрос 4 из 14."},
    {"love, three answers, left and opened again", TestId::LoveScale, {1, 2, 3, Reopen}, "Вопрос 1 из 14",
     statement(1), "Вы отвечаете на вопрос № 1", "Очки: 7", "++++", loveFirst, lovescale::data::invitation},
    {"love, three answers, restarted", TestId::LoveScale, {1, 2, 3, Restart}, "Вопрос 1 из 14", statement(1),
     "Вы отвечаете на вопрос № 1", "Очки: 7", "++++", loveFirst},
    {"love, an answer a button lacks", TestId::LoveScale, {5, 0, 2}, "Вопрос 2 из 14", statement(2),
     "Вы отвечаете на вопрос № 2", "Очки: 0", "++++", loveSecond},
    {"love, result", TestId::LoveScale, times(1, 14), "Результат теста", lovescale::data::congratulation,
     "Вы отвечаете на вопрос № 14", "Очки: 56", "----", loveResult, lovescale::data::key},
    {"love, result takes no answer", TestId::LoveScale, times(1, 14, {4, 4}), "Результат теста",
     lovescale::data::congratulation, "Вы отвечаете на вопрос № 14", "Очки: 56", "----", loveResult},
    {"love, lowest result", TestId::LoveScale, times(4, 14), "Результат теста", lovescale::data::congratulation,
     "Вы отвечаете на вопрос № 14", "Очки: 14", "----", lovescale::data::congratulation},
    {"love, restarted after the result", TestId::LoveScale, times(1, 14, {Restart}), "Вопрос 1 из 14",
     statement(1), "Вы отвечаете на вопрос № 1", "Очки: 56", "++++", loveFirst, lovescale::data::invitation},

    // The multiple-choice test: rows offered by question, three picks at
    // question 3, the result panel over the first rows.
    {"choice, opened", TestId::MultipleChoice, {}, "Вопрос 1 из 20", multiplechoice::data::questions[0].text,
     "Вы отвечаете на вопрос № 1", std::nullopt, "+++-------", "Вопрос 1 из 20.", std::nullopt, "+++-------"},
    {"choice, an unused row takes no answer", TestId::MultipleChoice, {4, 10}, "Вопрос 1 из 20",
     multiplechoice::data::questions[0].text, "Вы отвечаете на вопрос № 1", std::nullopt, "+++-------",
     "Вопрос 1 из 20."},
    {"choice, question 3, first pick", TestId::MultipleChoice, {1, 1}, "Вопрос 3 из 20",
     multiplechoice::data::questions[2].text, "Вы отвечаете на вопрос № 3", "Очки: 6", "++++++++++", choiceThird,
     std::nullopt, "++++++++++"},
    {"choice, question 3, second pick", TestId::MultipleChoice, {1, 1, 5}, "Вопрос 3 из 20",
     multiplechoice::data::questions[2].text, "Вы отвечаете на вопрос № 3", "Очки: 11", "++++++++++",
     "Вопрос 3 из 20, выбор 2 из 3."},
    {"choice, question 3, third pick", TestId::MultipleChoice, {1, 1, 5, 5}, "Вопрос 3 из 20",
     multiplechoice::data::questions[2].text, "Вы отвечаете на вопрос № 3", "Очки: 18", "++++++++++",
     "Вопрос 3 из 20, выбор 3 из 3."},
    {"choice, question 4 after three picks", TestId::MultipleChoice, {1, 1, 5, 5, 5}, "Вопрос 4 из 20",
     multiplechoice::data::questions[3].text, "Вы отвечаете на вопрос № 4", "Очки: 25", "+++-------",
     "Вопрос 4 из 20.", std::nullopt, "+++-------"},
    {"choice, question 5 offers four rows", TestId::MultipleChoice, times(1, 6), "Вопрос 5 из 20",
     multiplechoice::data::questions[4].text, "Вы отвечаете на вопрос № 5", "Очки: 29", "++++------",
     "Вопрос 5 из 20.", std::nullopt, "++++------"},
    {"choice, restarted at question 3", TestId::MultipleChoice, {1, 1, 5, Restart}, "Вопрос 1 из 20",
     multiplechoice::data::questions[0].text, "Вы отвечаете на вопрос № 1", "Очки: 11", "+++-------",
     "Вопрос 1 из 20.", std::nullopt, "+++-------"},
    {"choice, result", TestId::MultipleChoice, times(2, 22), "Результат теста",
     multiplechoice::data::congratulation, "Вы отвечаете на вопрос № 20", "Очки: 55", "----------",
     choiceResult, multiplechoice::data::bands[1].text, "+++-------"},
    {"choice, restarted after the result", TestId::MultipleChoice, times(2, 22, {Restart}), "Вопрос 1 из 20",
     multiplechoice::data::questions[0].text, "Вы отвечаете на вопрос № 1", "Очки: 55", "+++-------",
     "Вопрос 1 из 20.", std::nullopt, "+++-------"},

    // The yes-no test: two blanks after «№», the result in the question box.
    {"yes-no, one answer", TestId::YesNo, {1}, "Вопрос 2 из 23", yesno::data::questions[1].text,
     "Вы отвечаете на вопрос №  2", "Очки: 0", "++", "Вопрос 2 из 23."},
    {"yes-no, «Да» throughout", TestId::YesNo, times(1, 23), "Результат теста", yesNoBand20,
     "Вы отвечаете на вопрос №  23", "Очки: 20", "--", "У вас очень сильное сексуальное влечение."},
    {"yes-no, opened again after the result", TestId::YesNo, times(2, 23, {Reopen}), "Вопрос 1 из 23",
     yesno::data::questions[0].text, "Вы отвечаете на вопрос №  1", "Очки: 3", "++", "Вопрос 1 из 23."},
};

// Turns the rows into one character apiece, so that a single comparison covers their number, order
// and state, and a failure prints readably. The test is a plain function pointer, so a lambda
// passed here can capture nothing.
std::string marks(std::span<const quiz::Row> rows, bool (*on)(const quiz::Row &))
{
    std::string s;
    for (const quiz::Row &row : rows)
        s += on(row) ? '+' : '-';
    return s;
}

// Walks each case from its beginning, so that no case depends on another and their order is free.
void views()
{
    for (const Case &c : cases) {
        const quiz::Test &test = quiz::test(c.test);
        // The view is made from the test and the run alone. What outlives a restart, such as the
        // points last shown, therefore has to be carried in the run.
        const quiz::TestView v = quiz::view(test, walk(test, c.steps));
        check(v.heading == c.heading, c.name, "heading", v.heading, c.heading);
        check(v.question == c.question, c.name, "question box", v.question, c.question);
        // Compared as two truths, so it fails both when the result is not marked finished and when
        // a question is.
        check(v.finished == c.heading.starts_with("Результат"), c.name, "navy at the result, and only there");
        check(v.questionPanel == c.questionPanel, c.name, "question panel", v.questionPanel, c.questionPanel);
        // The optionals themselves are compared, so a missing text and an empty one differ. The
        // words in brackets serve the report only.
        check(v.pointsPanel == c.pointsPanel, c.name, "points panel", v.pointsPanel.value_or("(none)"),
              c.pointsPanel.value_or("(none)"));
        const std::string enabled = marks(v.answers(), [](const quiz::Row &r) { return r.enabled; });
        check(enabled == c.enabled, c.name, "answers that take a press", enabled, c.enabled);
        // Only the start has to match, which lets a case give «Вопрос 4 из 14.» and leave out the
        // statement and answers that follow.
        check(v.spoken.starts_with(c.spoken), c.name, "what is said", v.spoken, c.spoken);
        check(v.spoken.find('\n') == std::string::npos, c.name, "what is said is one line");
        // Most cases say nothing of the lower box and are passed over. A view without a value here
        // tells the window to leave the box as it is, hence «(kept)» in the report.
        if (c.lower)
            check(v.lower == c.lower, c.name, "lower box", v.lower.value_or("(kept)"), *c.lower);
        // Checked apart from the presses because the two part ways at the result: the
        // multiple-choice test still shows three options there, while no row takes an answer.
        if (!c.options.empty()) {
            const std::string options = marks(v.answers(), [](const quiz::Row &r) { return !r.option.empty(); });
            check(options == c.options, c.name, "option boxes", options, c.options);
        }
        // Counts questions, not answers: the multiple-choice test says 20 though it takes 22
        // presses.
        const std::string total = "Всего вопросов: " + std::to_string(test.rules.questionCount);
        check(v.totalPanel == total, c.name, "total panel", v.totalPanel, total);
        // Holds for the yes-no cases and passes at once for the others.
        check(c.test != TestId::YesNo || !v.lower, c.name, "the yes-no test has no lower box");
    }
}

// The multiple-choice result box is hidden while the test runs and keeps
// the last result; the result panel shows at the result only.
void resultPanel()
{
    const quiz::Test &test = quiz::test(TestId::MultipleChoice);
    // A finished run, restarted and then answered once, so that a result exists which a question's
    // view could wrongly bring back or wipe.
    const quiz::TestView running = quiz::view(test, walk(test, times(2, 22, {Restart, 1})));
    check(!running.resultPanel && !running.lower, "choice", "the result box keeps its text while hidden");
    check(quiz::view(test, walk(test, times(2, 22))).resultPanel, "choice", "the result panel at the result");
}

// A page's titles, and a run kept in the browser's history: what is
// written is read back as it was, and a text that is no run of the test
// gives none.
void titlesAndHistory()
{
    // Two tests are needed, since a kept text is read against a given test and may suit one but
    // not the other.
    const quiz::Test &love = quiz::test(TestId::LoveScale);
    const quiz::Test &choice = quiz::test(TestId::MultipleChoice);
    check(quiz::view(love, walk(love, {1, 2})).title == "Вопрос 3 из 14 — Любишь или любит? — Мирвета", "title",
          "at a question", quiz::view(love, walk(love, {1, 2})).title);
    check(quiz::view(choice, walk(choice, times(1, 22))).title == "Результат — Ты и секс — Мирвета", "title",
          "at the result", quiz::view(choice, walk(choice, times(1, 22))).title);
    check(quiz::title() == "Мирвета" && quiz::title("О программе") == "О программе — Мирвета", "title", "others");

    // A fresh run, one in the middle of question 3's picks, a finished one, and one begun again
    // after a result, which still carries points from before.
    const quiz::Run runs[] = {walk(choice, {}), walk(choice, {1, 1, 5}), walk(choice, times(2, 22)),
                              walk(choice, times(2, 22, {Restart, 3}))};
    for (const quiz::Run &run : runs) {
        const std::string text = quiz::encode(run);
        // decode() gives an optional, and an empty one never equals a run, so a text that is
        // refused fails here as well.
        check(quiz::decode(choice, text) == run, "history", "a run read back as it was", text);
    }
    // A run is five fields with full stops between, and the fourth may be empty, as in 3.3.0..0.
    // The first is the question and the second the pick. So 0 and 21 fall outside the 20
    // questions, 3.4 asks for a fourth pick of three, and 2.2 for a second pick where one is
    // taken. Others have a field too few or too many, a letter, a space, a negative number, or one
    // too big for a 32-bit int.
    const std::string_view notRuns[] = {
        "", "1.1.0..", "1.1.0.0", "1.1.0..0.0", "0.1.0..0", "21.1.0..0", "3.4.0..0", "2.2.0..0", "1.1.-3..0",
        "1.1.0..2", "19.1.50.40.1", "1.1.x..0", "1.1.0. 3.0", "1.1.99999999999..0", "1.1.5000..0",
    };
    for (std::string_view text : notRuns)
        check(!quiz::decode(choice, text), "history", "no run", text);
    // The same text is read for two tests: question 3 has a third pick in the multiple-choice
    // test, while on the love scale it takes one answer.
    check(quiz::decode(choice, "3.3.0..0").has_value() && !quiz::decode(love, "3.3.0..0"), "history",
          "a pick only where the test takes one");
}

// A key is looked up by test alone, not by question: «к» gives 10 even at question 1, and it is
// the run that then refuses the answer, as the case with steps {4, 10} shows.
void keys()
{
    struct Key {
        TestId test;
        std::string_view key;
        // 0 stands for a key that presses nothing.
        int answer;
    };
    // The multiple-choice letters run from А to К without Ё and Й, which makes Е the 6th and К the
    // 10th; the digit 0 stands for 10 there. Small and capital letters count alike, but a Latin A
    // is no Cyrillic А. More than one character gives nothing, and neither does «\xD0», the first
    // half of a two-byte UTF-8 letter.
    const Key table[] = {
        {TestId::LoveScale, "1", 1}, {TestId::LoveScale, "4", 4}, {TestId::LoveScale, "5", 0},
        {TestId::LoveScale, "0", 0}, {TestId::LoveScale, "a", 0}, {TestId::LoveScale, "", 0},
        {TestId::LoveScale, "12", 0},
        {TestId::MultipleChoice, "А", 1}, {TestId::MultipleChoice, "а", 1}, {TestId::MultipleChoice, "1", 1},
        {TestId::MultipleChoice, "к", 10}, {TestId::MultipleChoice, "0", 10}, {TestId::MultipleChoice, "Е", 6},
        {TestId::MultipleChoice, "й", 0}, {TestId::MultipleChoice, "Ё", 0}, {TestId::MultipleChoice, "A", 0},
        {TestId::YesNo, "Д", 1}, {TestId::YesNo, "д", 1}, {TestId::YesNo, "1", 1}, {TestId::YesNo, "н", 2},
        {TestId::YesNo, "2", 2}, {TestId::YesNo, "3", 0}, {TestId::YesNo, "дн", 0}, {TestId::YesNo, "\xD0", 0},
    };
    for (const Key &k : table) {
        const int got = quiz::answerFor(quiz::test(k.test), k.key);
        // Kept in a variable because check() takes only a view of it.
        const std::string name = "key «" + std::string(k.key) + "»";
        check(got == k.answer, name, "answer pressed", std::to_string(got), std::to_string(k.answer));
    }
}

// Where the focus goes after a step: never off the answers while one
// takes a press, and to none at the result.
void focus()
{
    struct Focus {
        const char *name;
        TestId test;
        std::vector<int> steps;
        // Both are answer numbers from 1, with 0 for none.
        int focused, wanted;
    };
    const Focus table[] = {
        {"on none: the first", TestId::MultipleChoice, {}, 0, 1},
        {"on one that takes a press: there", TestId::MultipleChoice, {}, 2, 2},
        {"below the rows in use: the last of them", TestId::MultipleChoice, {}, 10, 3},
        {"at the result: none", TestId::LoveScale, times(1, 14), 1, 0},
    };
    for (const Focus &f : table) {
        const quiz::Test &test = quiz::test(f.test);
        // The view is the one after the steps, while the second argument is the answer that had
        // the focus before. With rows 1 to 3 open, 10 comes back as 3.
        const int got = quiz::answerToFocus(quiz::view(test, walk(test, f.steps)), f.focused);
        check(got == f.wanted, f.name, "answer focused", std::to_string(got), std::to_string(f.wanted));
    }
}

void sentences()
{
    struct Said {
        // An initializer_list does not own its strings. They live as long as the table because the
        // table is filled directly from braces; a Said returned from a function would point at
        // strings already gone.
        std::initializer_list<std::string_view> parts;
        std::string_view said;
    };
    // Line breaks and runs of spaces become one space, and blank parts vanish without leaving a
    // stop behind. A part gets a full stop unless it already ends in a mark such as «?», «!» or
    // «…». No parts at all give an empty text.
    const Said table[] = {
        {{"Вопрос 1 из 14", "Текст\n  на  двух\nстроках"}, "Вопрос 1 из 14. Текст на двух строках."},
        {{"Вопрос?", "", "  ", "Ответ!"}, "Вопрос? Ответ!"},
        {{"Так…", "Очки: 5"}, "Так… Очки: 5."},
        {{}, ""},
    };
    for (const Said &s : table) {
        const std::string got = quiz::sentences(s.parts);
        check(got == s.said, "sentences", "joined", got, s.said);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // "-o FILE,txt", as QtTest takes it: the report into FILE (Wine passes
    // no standard output on to the test's runner).
    for (int i = 1; i + 1 < argc; ++i) {
        // The loop stops one short of the last argument, so there is a following one to read.
        const std::string_view option(argv[i]), out(argv[i + 1]);
        if (option == "-o" && out.ends_with(",txt")) {
            // Cuts off the four characters of «,txt», so «core.log,txt» writes to core.log. The
            // copy is needed because freopen wants a zero-terminated name. This has to come before
            // the first check, or early failures would miss the file.
            const std::string path(out.substr(0, out.size() - 4));
            if (!std::freopen(path.c_str(), "w", stdout))
                return 2;
        }
    }
    // The groups share nothing but the failure count, and all of them run even after a failure.
    views();
    resultPanel();
    focus();
    titlesAndHistory();
    keys();
    sentences();
    if (failures == 0)
        std::puts("core: all cases passed");
    // 1 means failed checks; 2, returned above, means that the report file could not be opened and
    // nothing was checked.
    return failures == 0 ? 0 : 1;
}
