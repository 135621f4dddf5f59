/*
 * Turns a test's fixed tables and the state of one run into what a window or page shows and says,
 * and turns input back into the next run. The functions keep nothing between calls: each reads the
 * test and run it is given and returns a new value. view() builds the whole picture, and the check
 * that enables its buttons also guards answered(), so a disabled button and a refused press agree.
 * A typed key goes through answerFor() to become an answer code, which answered() then accepts or
 * ignores. encode() and decode() carry a run through text, and decode() checks the numbers against
 * the test before handing a run back.
 */
#include "core/testview.h"

#include "core/release.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>

namespace quiz {

namespace {

// Whether the question on screen takes answer `code`.
bool takes(const Test &t, const Run &run, int code)
{
    // Codes count from 1, so the size of the key list is itself a valid code. A finished run
    // refuses every answer.
    if (run.finished || code < 1 || code > int(t.keys.size()))
        return false;
    // The multiple-choice test has ten keys, but a question with four rows takes only codes 1 to
    // 4.
    return t.id != TestId::MultipleChoice || code <= multiplechoice::data::questions[std::size_t(run.question - 1)].rows;
}

// A count in decimal. Written out here rather than by the C library's
// formatting, which would double what the page downloads.
std::string number(int n)
{
    // Room for the longest 32-bit value, "-2147483648", which has 11 characters; the array is
    // filled from its end.
    char digits[12];
    std::size_t at = sizeof digits;
    const bool negative = n < 0;
    // Negating as unsigned keeps the lowest int from overflowing: -2147483648 becomes 2147483648.
    unsigned u = negative ? 0u - unsigned(n) : unsigned(n);
    // The body runs once even for 0, which gives "0" rather than an empty string. For 14 it writes
    // 4, then 1 in front of it.
    do {
        digits[--at] = char('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (negative)
        digits[--at] = '-';
    return std::string(digits + at, sizeof digits - at);
}

std::string withNumber(std::string_view prefix, int n)
{
    return std::string(prefix).append(number(n));
}

// "Вопрос 2 из 14".
std::string heading(const Test &t, const Run &run)
{
    return withNumber(texts::headingQuestion, run.question).append(texts::headingOf)
        .append(number(t.rules.questionCount));
}

// The first character of UTF-8 text as a code point, and its length.
std::pair<char32_t, std::size_t> firstCharacter(std::string_view s)
{
    // A length of 0 tells the callers that no character could be read.
    if (s.empty())
        return {0, 0};
    const auto lead = static_cast<unsigned char>(s[0]);
    // The lead byte gives the length. For "К", bytes D0 9A, it is 2: the mask 0x7F >> 2 leaves
    // 0x10, and the second byte adds its low six bits, 0x1A, making U+041A.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (s.size() < length)
        return {0, 0};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return {c, length};
}

// Latin and Cyrillic small letters as capitals: the keys' letters.
char32_t capital(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= U'а' && c <= U'я')
        return c - 0x20;
    // The row from ѐ to џ lies 0x50 above its capitals, not 0x20: ё, U+0451, becomes Ё, U+0401.
    if (c >= U'ѐ' && c <= U'џ')
        return c - 0x50;
    return c;
}

} // namespace

std::string sentences(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) {
        // Remembers the length before the joining space, so that a part made only of blanks can be
        // taken back together with that space.
        const std::size_t before = out.size();
        if (!out.empty())
            out += ' ';
        const std::size_t start = out.size();
        // One line, its blanks single.
        for (char c : part) {
            if (c == '\n' || c == '\t' || c == '\r')
                c = ' ';
            // A blank is kept only after a non-blank of the same part, which drops leading blanks
            // and shrinks runs to one.
            if (c != ' ' || (out.size() > start && out.back() != ' '))
                out += c;
        }
        while (out.size() > start && out.back() == ' ')
            out.pop_back();
        if (out.size() == start) {
            out.resize(before);
            continue;
        }
        constexpr std::string_view stops = ".?!:;";
        // The ellipsis takes three bytes in UTF-8, so it cannot be found among the single-byte
        // stops and is tested as a suffix.
        if (stops.find(out.back()) == std::string_view::npos && !std::string_view(out).ends_with("…"))
            out += '.';
    }
    return out;
}

TestView view(const Test &t, const Run &run)
{
    TestView v;
    const auto index = std::size_t(run.question - 1);
    v.finished = run.finished;
    v.heading = run.finished ? std::string(texts::resultName) : heading(t, run);
    v.title = title((run.finished ? std::string(texts::resultTitle) : heading(t, run))
                        .append(texts::titleJoin).append(t.name));
    v.rowCount = int(t.keys.size());
    v.totalPanel = withNumber(texts::totalPrefix, t.rules.questionCount);
    v.questionPanel = withNumber(t.questionPrefix, run.question);
    if (run.pointsPanel)
        v.pointsPanel = withNumber(texts::pointsPrefix, *run.pointsPanel);

    // The options of the question on screen. At the result the panel lies
    // over the first three rows, which keep the last question's options
    // behind it; the rows below are emptied.
    constexpr int coveredRows = 3;
    switch (t.id) {
    case TestId::LoveScale:
        v.question = run.finished ? lovescale::data::congratulation : lovescale::data::statements[index];
        v.lower = run.finished ? lovescale::data::key : lovescale::data::invitation;
        break;
    case TestId::MultipleChoice: {
        const Question &q = multiplechoice::data::questions[index];
        v.question = run.finished ? multiplechoice::data::congratulation : q.text;
        v.resultPanel = run.finished;
        if (run.finished) {
            const Band *band = bandFor(multiplechoice::data::bands, run.points);
            // A total outside the bands gives an empty text, not an unset one: unset would tell
            // the view to keep its old result.
            v.lower = band ? band->text : std::string_view();
        }
        for (int row = 0; row < q.rows && (!run.finished || row < coveredRows); ++row)
            v.rows[std::size_t(row)].option = q.options[std::size_t(row)].text;
        break;
    }
    case TestId::YesNo:
        if (!run.finished) {
            v.question = yesno::data::questions[index].text;
        } else if (const Band *band = bandFor(yesno::data::bands, run.points)) {
            v.question = band->text;
        }
        break;
    }
    // Runs for all three tests, after the options are filled in; a finished run leaves each answer
    // disabled.
    for (int code = 1; code <= v.rowCount; ++code)
        v.rows[std::size_t(code - 1)].enabled = takes(t, run, code);

    if (run.finished) {
        v.spoken = sentences({v.question, *v.pointsPanel, v.lower.value_or(std::string_view())});
    } else if (run.pick > 1) {
        // A later pick of the same question leaves the screen as it was:
        // only which pick is due is new.
        v.spoken = sentences({withNumber(v.heading + std::string(texts::pickOf), run.pick)
                              + withNumber(texts::headingOf, t.rules.picksOf(run.question))});
    } else {
        // Only the multiple-choice test fills in options. For the others this string stays empty
        // and sentences() drops it.
        std::string options;
        for (int row = 0; row < v.rowCount; ++row) {
            if (v.rows[std::size_t(row)].option.empty())
                continue;
            if (!options.empty())
                options += "; ";
            options.append(texts::rowLetters[std::size_t(row)]).append(") ").append(v.rows[std::size_t(row)].option);
        }
        v.spoken = sentences({v.heading, v.question, options});
    }
    return v;
}

std::string title(std::string_view what)
{
    return what.empty() ? std::string(release::displayName)
                        : std::string(what).append(texts::titleJoin).append(release::displayName);
}

// Question, pick, points, the points panel (empty for none) and whether the
// run is finished: "3.2.11.6.0".
std::string encode(const Run &run)
{
    // An empty points panel becomes -1, which is written as an empty field: question 1, pick 1, no
    // points and no panel give "1.1.0..0".
    const int fields[] = {run.question, run.pick, run.points, run.pointsPanel.value_or(-1), run.finished ? 1 : 0};
    std::string out;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0)
            out += '.';
        if (fields[i] >= 0)
            out += number(fields[i]);
    }
    return out;
}

std::optional<Run> decode(const Test &t, std::string_view text)
{
    std::array<std::optional<int>, 5> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t dot = text.find('.');
        // The first four fields must end in a dot and the fifth must not, so both too few and too
        // many fields are refused.
        if ((dot == std::string_view::npos) != (i + 1 == fields.size()))
            return std::nullopt;
        const std::string_view field = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        if (field.empty())
            continue;
        int n = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
        // from_chars reports overflow as an error and stops at the first character that is no
        // digit, so "3x" fails on the end pointer. It does accept a minus sign, hence the check
        // for negatives.
        if (error != std::errc() || end != field.data() + field.size() || n < 0)
            return std::nullopt;
        fields[i] = n;
    }
    // Every total a run can reach lies within these; a run of this test
    // has its question and pick among the test's.
    constexpr int mostPoints = 1000;
    // Only the fourth field, the points panel, may be empty.
    if (!fields[0] || !fields[1] || !fields[2] || !fields[4] || *fields[4] > 1)
        return std::nullopt;
    Run run;
    run.question = *fields[0];
    run.pick = *fields[1];
    run.points = *fields[2];
    run.pointsPanel = fields[3];
    run.finished = *fields[4] == 1;
    const int count = t.rules.questionCount;
    // The question's range is tested first, so picksOf() here is asked only about a question the
    // test has. A finished run must stand on the last pick of the last question.
    if (run.question < 1 || run.question > count || run.pick < 1 || run.pick > t.rules.picksOf(run.question)
        || run.points > mostPoints || (run.pointsPanel && *run.pointsPanel > mostPoints)
        || (run.finished && (run.question != count || run.pick != t.rules.picksOf(count))))
        return std::nullopt;
    return run;
}

Run opened(const Run &run)
{
    return restart(run);
}

Run restarted(const Run &run)
{
    return restart(run);
}

Run answered(const Test &t, const Run &run, int code)
{
    return takes(t, run, code) ? answer(t.rules, run, code) : run;
}

int answerToFocus(const TestView &view, int focused)
{
    const std::span<const Row> answers = view.answers();
    // With the focus on answer 6 and a next question of four rows, this steps past 6 and 5 and
    // settles on 4. A focus of 0 skips the loop.
    for (int code = std::min(focused, int(answers.size())); code >= 1; --code) {
        if (answers[std::size_t(code - 1)].enabled)
            return code;
    }
    for (int code = 1; code <= int(answers.size()); ++code) {
        if (answers[std::size_t(code - 1)].enabled)
            return code;
    }
    return 0;
}

int answerFor(const Test &t, std::string_view key)
{
    const auto [typed, length] = firstCharacter(key);
    // Refuses an empty key and any text longer than one character, such as the name of a function
    // key.
    if (length == 0 || length != key.size())
        return 0;
    for (std::size_t i = 0; i < t.keys.size(); ++i) {
        for (std::string_view keys = t.keys[i]; !keys.empty();) {
            const auto [c, size] = firstCharacter(keys);
            // An unreadable character has size 0, and removing nothing would repeat this loop
            // forever.
            if (size == 0)
                break;
            // Only the typed letter is raised, because the table already holds capitals: "к" and
            // "0" both give answer 10. Whether that answer can be taken now is left to answered().
            if (c == capital(typed))
                return int(i) + 1;
            keys.remove_prefix(size);
        }
    }
    return 0;
}

} // namespace quiz
