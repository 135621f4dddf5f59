#pragma once

// Building blocks for the tests' data tables. Every table is constexpr, so
// the checks below run in the compiler: a wrong key or a gap between result
// bands fails the build instead of reaching a person taking the test.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace quiz {

// One interpretation of a total, for the totals from..to inclusive.
struct Band {
    int from;
    int to;
    std::string_view text;
};

// Bands must be listed in ascending order and cover lowest..highest with no
// gap and no overlap.
constexpr bool coversContiguously(std::span<const Band> bands, int lowest, int highest)
{
    int next = lowest;
    for (const Band &b : bands) {
        if (b.from != next || b.to < b.from || b.text.empty())
            return false;
        next = b.to + 1;
    }
    return next == highest + 1;
}

// The band a total falls in, or nullptr when none does.
constexpr const Band *bandFor(std::span<const Band> bands, int total)
{
    for (const Band &b : bands) {
        if (total >= b.from && total <= b.to)
            return &b;
    }
    return nullptr;
}

// One lettered option of a multiple-choice question. A row must name its
// weight: {"text"} alone does not build. An empty option is an unused row.
struct Option {
    std::string_view text;
    int weight = 0;

    constexpr Option() = default;
    constexpr Option(std::string_view optionText, int optionWeight)
        : text(optionText)
        , weight(optionWeight)
    {
    }
};

static_assert(!std::is_constructible_v<Option, std::string_view>, "an option row names its weight");

inline constexpr int maxRows = 10;

// A multiple-choice question: its first `rows` options are in use, the rest
// are empty. `picks` is how many answers the question takes in a row.
struct Question {
    std::string_view text;
    int rows;
    std::array<Option, maxRows> options;
    int picks = 1;
};

constexpr bool wellFormed(const Question &q)
{
    if (q.text.empty() || q.rows < 1 || q.rows > maxRows || q.picks < 1)
        return false;
    for (int i = 0; i < maxRows; ++i) {
        const bool used = i < q.rows;
        if (used == q.options[static_cast<std::size_t>(i)].text.empty())
            return false;
        if (!used && q.options[static_cast<std::size_t>(i)].weight != 0)
            return false;
    }
    return true;
}

constexpr int lowestWeight(const Question &q)
{
    int low = q.options[0].weight;
    for (int i = 1; i < q.rows; ++i)
        low = q.options[static_cast<std::size_t>(i)].weight < low ? q.options[static_cast<std::size_t>(i)].weight : low;
    return low;
}

constexpr int highestWeight(const Question &q)
{
    int high = q.options[0].weight;
    for (int i = 1; i < q.rows; ++i)
        high = q.options[static_cast<std::size_t>(i)].weight > high ? q.options[static_cast<std::size_t>(i)].weight : high;
    return high;
}

constexpr int lowestReachable(std::span<const Question> questions)
{
    int sum = 0;
    for (const Question &q : questions)
        sum += q.picks * lowestWeight(q);
    return sum;
}

constexpr int highestReachable(std::span<const Question> questions)
{
    int sum = 0;
    for (const Question &q : questions)
        sum += q.picks * highestWeight(q);
    return sum;
}

} // namespace quiz
