#pragma once

// What the tests check the program's tables against, written from the
// questionnaires rather than read from the program, so that a wrong table
// shows up.

// The rows each question of "Ты и секс" offers, by question 1 … 20.
inline constexpr int rowsOf[21] = {0, 3, 3, 10, 3, 4, 3, 3, 3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 6, 3, 6};
