#pragma once

// A person's steps through a test window, as the core's cases and the
// journeys' stories both write them: press answer 1 … n, restart, or leave
// and open the test again; and the run they make.

#include "core/testview.h"

#include <cstddef>
#include <vector>

namespace steps {

// A step: an answer's code, or one of these.
enum : int { Restart = -1, Reopen = -2 };

inline quiz::Run taken(const quiz::Test &test, const quiz::Run &run, int step)
{
    if (step == Restart)
        return quiz::restarted(run);
    if (step == Reopen)
        return quiz::opened(run); // leaving changes nothing
    return quiz::answered(test, run, step);
}

// The test opened, then each step taken.
inline quiz::Run walk(const quiz::Test &test, const std::vector<int> &steps)
{
    quiz::Run run = quiz::opened(quiz::Run{});
    for (int step : steps)
        run = taken(test, run, step);
    return run;
}

// The same answer n times, then the steps of then.
inline std::vector<int> times(int code, int n, std::vector<int> then = {})
{
    std::vector<int> steps(std::size_t(n), code);
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

} // namespace steps
