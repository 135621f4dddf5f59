#pragma once

// The texts the test windows write besides their tables' (status bar,
// headings, what a screen reader is told).

#include <array>
#include <string_view>

namespace quiz::texts {

inline constexpr std::string_view totalPrefix = "Всего вопросов: ";
inline constexpr std::string_view questionPrefix = "Вы отвечаете на вопрос № ";
// The yes-no test has always had two blanks before the number.
inline constexpr std::string_view questionPrefixTwoBlanks = "Вы отвечаете на вопрос №  ";
inline constexpr std::string_view pointsPrefix = "Очки: ";

inline constexpr std::string_view questionPanelName = "Номер вопроса";
inline constexpr std::string_view pointsPanelName = "Очки без последнего ответа; после теста — итог";
inline constexpr std::string_view questionBoxName = "Вопрос";
inline constexpr std::string_view resultName = "Результат теста";
inline constexpr std::string_view help = "Справка";

// A view's title where a page names what it shows: "Вопрос 2 из 14 — Ты и
// секс — Мирвета", "Результат — Ты и секс — Мирвета".
inline constexpr std::string_view titleJoin = " — ";
inline constexpr std::string_view resultTitle = "Результат";

// "Вопрос 2 из 14", and ", выбор 2 из 3" after it for a later pick.
inline constexpr std::string_view headingQuestion = "Вопрос ";
inline constexpr std::string_view headingOf = " из ";
inline constexpr std::string_view pickOf = ", выбор ";

// The row letters of a multiple-choice question (Й is skipped), as a
// screen reader hears them before each option: "А) …".
inline constexpr std::array<std::string_view, 10> rowLetters{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К"};

} // namespace quiz::texts
