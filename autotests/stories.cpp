// The stories the journeys tell through every view: open a test, answer,
// restart, leave and open it again; and after each step what the window is
// to show and say, as the core gives it. Written as JSON for the journeys
// (journeys/stories.py), which drive the desktop program, the Windows
// program under Wine and the page in each browser and under Orca through
// the same stories. Usage: stories [FILE]  (standard output without FILE)

#include "core/testview.h"
#include "steps.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quiz::TestId;

using steps::Reopen;
using steps::Restart;
using steps::times;

struct Story {
    std::string_view name;
    TestId test;
    std::vector<int> steps;
    // What the story is for, by which the journeys choose it: "result" a
    // whole run to the result, "panels" the status bar across restarting
    // and opening again.
    std::string_view kind;
};

const std::vector<Story> stories{
    {"love by «Да, это так» throughout", TestId::LoveScale, times(1, 14), "result"},
    {"love by «Это совсем не так» throughout", TestId::LoveScale, times(4, 14), "result"},
    {"choice by А throughout", TestId::MultipleChoice, times(1, 22), "result"},
    {"choice by Б throughout", TestId::MultipleChoice, times(2, 22), "result"},
    {"yesno by «Да» throughout", TestId::YesNo, times(1, 23), "result"},
    {"yesno by «Нет» throughout", TestId::YesNo, times(2, 23), "result"},
    {"love left after three answers and opened again", TestId::LoveScale, {1, 2, 3, Reopen, 4}, "panels"},
    {"choice restarted between the picks of question 3", TestId::MultipleChoice, {1, 1, 5, Restart, 3}, "panels"},
    {"yesno restarted at its result", TestId::YesNo, times(1, 23, {Restart, 2}), "panels"},
};

std::string_view idOf(TestId test)
{
    switch (test) {
    case TestId::LoveScale: return "love";
    case TestId::MultipleChoice: return "choice";
    case TestId::YesNo: return "yesno";
    }
    return {};
}

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string view(const quiz::TestView &v)
{
    std::string enabled, options;
    for (const quiz::Row &row : v.answers()) {
        enabled += (enabled.empty() ? "" : ", ") + std::string(row.enabled ? "true" : "false");
        options += (options.empty() ? "" : ", ") + quoted(row.option);
    }
    return "{\"heading\": " + quoted(v.heading) + ", \"title\": " + quoted(v.title) + ", \"question\": " + quoted(v.question)
        + ", \"lower\": " + (v.lower ? quoted(*v.lower) : "null") + ", \"finished\": " + (v.finished ? "true" : "false")
        + ", \"resultPanel\": " + (v.resultPanel ? "true" : "false") + ", \"totalPanel\": " + quoted(v.totalPanel)
        + ", \"questionPanel\": " + quoted(v.questionPanel)
        + ", \"pointsPanel\": " + (v.pointsPanel ? quoted(*v.pointsPanel) : "null")
        + ", \"enabled\": [" + enabled + "], \"options\": [" + options + "], \"spoken\": " + quoted(v.spoken) + "}";
}

std::string json()
{
    // The title of a page that shows no test: the program's name.
    std::string out = "{\"title\": " + quoted(quiz::title()) + ",\n\"tests\": {";
    for (TestId id : quiz::allTests) {
        const quiz::Test &t = quiz::test(id);
        std::string keys;
        for (std::string_view k : t.keys)
            keys += (keys.empty() ? "" : ", ") + quoted(k);
        out += (id == quiz::allTests.front() ? "" : ", ") + quoted(idOf(id)) + ": {\"questions\": "
            + std::to_string(t.rules.questionCount) + ", \"helpTopic\": " + std::to_string(t.helpTopic)
            + ", \"keys\": [" + keys + "]}";
    }
    out += "},\n\"stories\": [";
    bool first = true;
    for (const Story &s : stories) {
        const quiz::Test &test = quiz::test(s.test);
        quiz::Run run = quiz::opened(quiz::Run{});
        std::string names, after;
        for (int step : s.steps) {
            run = steps::taken(test, run, step);
            const std::string name = step == Restart ? quoted("restart")
                : step == Reopen                     ? quoted("reopen")
                                                     : std::to_string(step);
            names += (names.empty() ? "" : ", ") + name;
            after += (after.empty() ? "\n    " : ",\n    ") + view(quiz::view(test, run));
        }
        out += std::string(first ? "\n" : ",\n") + "  {\"name\": " + quoted(s.name) + ", \"test\": "
            + quoted(idOf(s.test)) + ", \"kind\": " + quoted(s.kind) + ", \"steps\": [" + names + "],\n   \"opened\": "
            + view(quiz::view(test, quiz::opened(quiz::Run{}))) + ",\n   \"after\": [" + after + "]}";
        first = false;
    }
    return out + "\n]}\n";
}

} // namespace

int main(int argc, char **argv)
{
    const std::string out = json();
    std::FILE *file = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (!file) {
        std::fprintf(stderr, "stories: cannot write %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return (argc > 1 ? std::fclose(file) == 0 : std::fflush(file) == 0) && written ? 0 : 1;
}
