#pragma once

// Texts and key of the love scale test "Любишь или любит?".
// Every statement names the partner as "она (он)" so that either sex can
// answer without a second set of texts.

#include <array>
#include <string_view>

namespace lovescale::data {

inline constexpr std::string_view name = "Любишь или любит?";
inline constexpr int questionCount = 14;

inline constexpr std::array<std::string_view, questionCount> statements{
    "Я могу доверить ей (ему) абсолютно всё.",
    "Я ни минуты не сомневаюсь, что она (он) желает мне только добра.",
    "Мне хочется, чтобы она (он) принадлежала (принадлежал) только мне.",
    "Она (он) — один из самых обаятельных людей, которых я знаю.",
    "Ради неё (него) я готов(а) на всё.",
    "Мне хотелось бы во всём походить на неё (него).",
    "Своими бедами и заботами мне хочется делиться только с ней (с ним).",
    "Мне кажется, что внутренне мы с ней (с ним) очень похожи.",
    "Я чувствую себя в ответе за то, чтобы ей (ему) было хорошо.",
    "Она (он) нравится людям с первой же встречи.",
    "Мне приятно, что она (он) доверяет мне больше, чем кому-либо другому.",
    "Она (он) — очень умный человек.",
    "Без неё (него) мне было бы очень трудно жить.",
    "Когда мы с ней (с ним) вместе, настроение у нас всегда одно и то же.",
};

// Points by answer code 1..4: "Да, это так" .. "Это совсем не так".
inline constexpr std::array<int, 4> points{4, 3, 2, 1};

// Shown in the lower box while the test is running.
inline constexpr std::string_view invitation =
    "Заходите на наш сайт www.velkardo.example — там Вас ждёт много интересного!";

// The reader compares the total with this key; the program picks no range.
inline constexpr std::string_view key =
    "Сверьте набранные очки с ключом. Максимум — 56 очков, минимум — 14.\n"
    "14–28: о положительных чувствах не может быть и речи.\n"
    "29–42: возможно, Ваше счастье заключается не только в любви.\n"
    "43–56: в Ваших отношениях царят любовь и симпатия.";

inline constexpr std::string_view congratulation =
    "Поздравляю, Вы прошли тест \"Любишь или любит?\".";

static_assert([] {
    for (std::string_view s : statements) {
        if (s.empty())
            return false;
    }
    return true;
}(), "every statement needs a text");

static_assert(points[0] * questionCount == 56 && points[3] * questionCount == 14,
              "the key names 14 and 56 as the limits");
static_assert(key.find("14–28") != key.npos && key.find("29–42") != key.npos && key.find("43–56") != key.npos,
              "the key reads every total from 14 to 56");

} // namespace lovescale::data
