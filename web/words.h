#pragma once

// What the page says that the desktop program has no need to say: its own
// controls and screens, and how its help is read. The tests' words are the
// core's; the windows' captions their layouts'.

#include <string_view>

namespace web::words {

// The logo's button, pressed while the logo stands still.
inline constexpr std::string_view stopLogo = "Остановить эмблему";

// The page after «Выход»: the program's name in quotes, then this.
inline constexpr std::string_view ended = " завершила работу";
inline constexpr std::string_view startAgain = "Запустить снова";

// Help is a dialog over the test here, not a window beside it.
inline constexpr std::string_view helpBesideTest =
    "Справку можно читать рядом с окном теста: это никак не влияет на ход теста.";
inline constexpr std::string_view helpOverTest =
    "Справку можно открыть в любой момент теста: когда Вы её закроете, тест продолжится с того же места.";

} // namespace web::words
