#pragma once

// The three tests as every test here tells them apart, in the order the main
// window offers them. What a test asks, offers and scores is read from the
// program's tables; the tests check those tables where they are used.

#include "core/helptopics.h"
#include "core/scoring.h"

#include <QMetaType>

#include <array>

enum class Test { LoveScale, MultipleChoice, YesNo };
Q_DECLARE_METATYPE(Test)

inline constexpr std::array allTests{Test::LoveScale, Test::MultipleChoice, Test::YesNo};

// For the rows of a table of cases.
constexpr const char *nameOf(Test test)
{
    switch (test) {
    case Test::LoveScale:
        return "love scale";
    case Test::MultipleChoice:
        return "multiple choice";
    case Test::YesNo:
        break;
    }
    return "yes-no";
}

constexpr const quiz::Rules &rulesOf(Test test)
{
    switch (test) {
    case Test::LoveScale:
        return lovescale::scoring::rules;
    case Test::MultipleChoice:
        return multiplechoice::scoring::rules;
    case Test::YesNo:
        break;
    }
    return yesno::scoring::rules;
}

constexpr int helpTopicOf(Test test)
{
    switch (test) {
    case Test::LoveScale:
        return helptopics::loveScale;
    case Test::MultipleChoice:
        return helptopics::multipleChoice;
    case Test::YesNo:
        break;
    }
    return helptopics::yesNo;
}

// The rows question 1 … 20 of "Ты и секс" offers.
constexpr int rowsOf(int question)
{
    return multiplechoice::data::questions[std::size_t(question - 1)].rows;
}
