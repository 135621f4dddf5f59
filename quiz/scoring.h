#pragma once

// The three tests' rules as pure functions over their data tables: which
// step follows which, what an answer scores, how the question counter and
// its panel move, which band a total falls in. The windows call these from
// their handlers; nothing here knows of widgets, so every rule is checked by
// the compiler below and by a test without windows.
//
// A step is the number of the question on screen, 1 … questionCount. A
// question that takes several picks in a row (question 3 of "Ты и секс")
// shows its second and third pick as steps 31 and 32: ten times the
// question, plus the pick, less one.

#include "quiz/test1data.h"
#include "quiz/test2data.h"
#include "quiz/test3data.h"

#include <cstddef>

namespace quiz {

// What follows the answer to the last question: the result.
inline constexpr int finished = 0;

} // namespace quiz

// "Любишь или любит?": every statement scores the same key.
namespace test2::scoring {

constexpr int points(int answer)
{
    return answer >= 1 && answer <= int(data::points.size()) ? data::points[std::size_t(answer - 1)] : 0;
}

constexpr int nextStep(int step)
{
    return step < data::questionCount ? step + 1 : quiz::finished;
}

static_assert(points(1) == 4 && points(4) == 1 && points(0) == 0 && points(5) == 0);
static_assert(nextStep(1) == 2 && nextStep(data::questionCount) == quiz::finished);

} // namespace test2::scoring

// "Ты и секс": weighted options, one question that takes three picks.
namespace test1::scoring {

// The question a step shows, and which of its picks is due.
constexpr int question(int step)
{
    return step > data::questionCount ? step / 10 : step;
}

constexpr int pick(int step)
{
    return step > data::questionCount ? step % 10 + 1 : 1;
}

constexpr int picksOf(int question)
{
    return data::questions[std::size_t(question - 1)].picks;
}

// The step of a question's later pick (2 or 3): 31 and 32 for question 3.
constexpr int pickStep(int question, int pick)
{
    return question * 10 + pick - 1;
}

// Every pick is scored by its option's weight; a row the question does not
// use has weight 0, and so has a code outside the rows.
constexpr int points(int step, int answer)
{
    const quiz::Question &q = data::questions[std::size_t(question(step) - 1)];
    return answer >= 1 && answer <= quiz::maxRows ? q.options[std::size_t(answer - 1)].weight : 0;
}

constexpr int nextStep(int step)
{
    const int q = question(step);
    if (pick(step) < picksOf(q))
        return pickStep(q, pick(step) + 1);
    return q < data::questionCount ? q + 1 : quiz::finished;
}

// The picks of one question advance the counter once in all, at the second.
constexpr bool advancesCounter(int step)
{
    return picksOf(question(step)) == 1 || pick(step) == 2;
}

// Written on every answer but the last and the second pick, the panel
// always shows the question on screen: 3 through its three picks, then 4.
constexpr bool writesQuestionPanel(int step)
{
    return question(step) < data::questionCount && pick(step) != 2;
}

static_assert(nextStep(3) == 31 && nextStep(31) == 32 && nextStep(32) == 4);
static_assert(nextStep(19) == 20 && nextStep(data::questionCount) == quiz::finished);
static_assert(question(31) == 3 && question(32) == 3 && pick(31) == 2 && pick(32) == 3 && pick(3) == 1);
static_assert(!advancesCounter(3) && advancesCounter(31) && !advancesCounter(32) && advancesCounter(4));
static_assert(writesQuestionPanel(3) && !writesQuestionPanel(31) && writesQuestionPanel(32)
              && !writesQuestionPanel(data::questionCount));
static_assert(points(32, 5) == 7 && points(1, 3) == 0 && points(1, 4) == 0);

} // namespace test1::scoring

// "Насколько сильно ваше сексуальное влечение?": a point for each keyed answer.
namespace test3::scoring {

constexpr int points(int step, int answer)
{
    return answer == data::questions[std::size_t(step - 1)].keyed ? 1 : 0;
}

constexpr int nextStep(int step)
{
    return step < data::questionCount ? step + 1 : quiz::finished;
}

static_assert(points(1, data::yes) == 1 && points(2, data::yes) == 0 && points(2, data::no) == 1);

} // namespace test3::scoring
