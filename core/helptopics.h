#pragma once

// The topics of the help file that the windows open, by F1 and by a test's
// help button. Each must be a topic of Lovehelp.hlp.

#include <array>

namespace helptopics {

inline constexpr int mainWindow = 100;
inline constexpr int loveScale = 301;
inline constexpr int multipleChoice = 302;
inline constexpr int yesNo = 303;

inline constexpr std::array all{mainWindow, loveScale, multipleChoice, yesNo};

} // namespace helptopics
