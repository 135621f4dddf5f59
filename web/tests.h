#pragma once

// The three test windows as the page draws them: what the core holds of
// each test (its view for a run, its keys, its help topic), and what the
// window's form holds (title, captions), which the desktop's layouts give.

#include "contract.h"
#include "core/testview.h"
#include "uitexts.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace web {

struct TestWindow {
    quiz::TestId test;
    std::string_view id;     // the view's id in the page, and its elements' prefix
    std::string_view opener; // the main window's button that opens it, and the action of it and its menu item
    std::string_view title;
    std::span<const std::string_view> captions; // the answer buttons', answer 1 first
    struct Commands {
        std::string_view leaveTest, restart, leaveProgram;
    } commands;

    constexpr const quiz::Test &core() const { return quiz::test(test); }
};

// A test window's three command buttons, from its form.
consteval TestWindow::Commands commandsOf(std::span<const uitexts::Text> form)
{
    return {uitexts::of(form, "leaveTestButton"), uitexts::of(form, "restartButton"), uitexts::of(form, "quitButton")};
}

namespace detail {
using uitexts::of;
inline constexpr std::array loveCaptions{
    of(uitexts::lovescalewindow, "answerButton1"), of(uitexts::lovescalewindow, "answerButton2"),
    of(uitexts::lovescalewindow, "answerButton3"), of(uitexts::lovescalewindow, "answerButton4"),
};
inline constexpr std::array choiceCaptions{
    of(uitexts::multiplechoicewindow, "answerButton1"), of(uitexts::multiplechoicewindow, "answerButton2"),
    of(uitexts::multiplechoicewindow, "answerButton3"), of(uitexts::multiplechoicewindow, "answerButton4"),
    of(uitexts::multiplechoicewindow, "answerButton5"), of(uitexts::multiplechoicewindow, "answerButton6"),
    of(uitexts::multiplechoicewindow, "answerButton7"), of(uitexts::multiplechoicewindow, "answerButton8"),
    of(uitexts::multiplechoicewindow, "answerButton9"), of(uitexts::multiplechoicewindow, "answerButton10"),
};
inline constexpr std::array rowLabels{
    of(uitexts::multiplechoicewindow, "rowLabel1"), of(uitexts::multiplechoicewindow, "rowLabel2"),
    of(uitexts::multiplechoicewindow, "rowLabel3"), of(uitexts::multiplechoicewindow, "rowLabel4"),
    of(uitexts::multiplechoicewindow, "rowLabel5"), of(uitexts::multiplechoicewindow, "rowLabel6"),
    of(uitexts::multiplechoicewindow, "rowLabel7"), of(uitexts::multiplechoicewindow, "rowLabel8"),
    of(uitexts::multiplechoicewindow, "rowLabel9"), of(uitexts::multiplechoicewindow, "rowLabel10"),
};
inline constexpr std::array yesNoCaptions{
    of(uitexts::yesnowindow, "answerButton1"), of(uitexts::yesnowindow, "answerButton2"),
};
} // namespace detail

inline constexpr std::array<TestWindow, 3> tests{{
    {quiz::TestId::LoveScale, contract::id::love, contract::action::openLove,
     uitexts::of(uitexts::lovescalewindow, "LoveScaleWindow", "windowTitle"), detail::loveCaptions,
     commandsOf(uitexts::lovescalewindow)},
    {quiz::TestId::MultipleChoice, contract::id::choice, contract::action::openChoice,
     uitexts::of(uitexts::multiplechoicewindow, "MultipleChoiceWindow", "windowTitle"), detail::choiceCaptions,
     commandsOf(uitexts::multiplechoicewindow)},
    {quiz::TestId::YesNo, contract::id::yesNo, contract::action::openYesNo,
     uitexts::of(uitexts::yesnowindow, "YesNoWindow", "windowTitle"), detail::yesNoCaptions,
     commandsOf(uitexts::yesnowindow)},
}};

static_assert([] {
    for (const TestWindow &t : tests) {
        if (t.captions.size() != t.core().keys.size())
            return false;
    }
    return true;
}(), "a caption for every answer the core takes");

// A multiple-choice answer button's name: its caption and the option of
// its row, which a screen reader would otherwise not hear with it.
inline std::string answerLabel(std::string_view caption, std::string_view option)
{
    std::string label(caption);
    if (!option.empty())
        label.append(" ").append(option);
    return label;
}

} // namespace web
