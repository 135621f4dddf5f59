/*
 * Holds the yes-no test as compile-time tables: the questions in the order they are asked, each
 * with the answer that scores, and the texts for ranges of the total. A total is the number of
 * answers that match their key, and its band supplies the text shown at the end. The assertions
 * tie the tables together, so a changed question, key or band that breaks the agreement stops the
 * build.
 */
#pragma once

// Questions, key and result bands of the yes-no test
// "Насколько сильно ваше сексуальное влечение?".

#include "core/tables.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace yesno::data {

inline constexpr std::string_view source =
    "Из книги психолога Всеславы Ольховской «Компас желаний»";

inline constexpr std::string_view name = "Насколько сильно ваше сексуальное влечение?";
// Both the size of the question table and the highest total, as a question scores at most one
// point.
inline constexpr int questionCount = 23;

// `keyed` is the answer code that scores a point.
struct Item {
    std::string_view text;
    int keyed;
};

// These are answer codes, not truth values: they follow the order of the answer buttons and of the
// test's keys, where Д and 1 come first, Н and 2 second.
inline constexpr int yes = 1;
inline constexpr int no = 2;

// Too many entries do not compile. Too few would leave the last ones with an empty text and a key
// of 0, which the first assertion below rejects. Answering yes throughout gives 20 points and no
// throughout gives 3, so the full 23 needs both.
inline constexpr std::array<Item, questionCount> questions{{
    {"Вам хочется заниматься любовью не реже одного раза в день?", yes},
    {"Могли бы вы жить счастливо, совсем не занимаясь любовью?", no},
    {"Вы занимаетесь любовью только тогда, когда этого хочет партнёр?", no},
    {"Вам нравится носить красивое нижнее бельё?", yes},
    {"Прежде чем заняться любовью, вы стараетесь как следует возбудить "
     "партнёра?", yes},
    {"Вам нравится экспериментировать и пробовать новые позы?", yes},
    {"Вас привлекают порнографические журналы?", yes},
    {"Вы просматриваете порнографические журналы?", yes},
    {"Если бы вас пригласили на оргию, вы бы согласились?", yes},
    {"Случалось ли вам заниматься любовью с человеком, с которым вы только "
     "что познакомились?", yes},
    {"Вас возбуждает мысль о том, чтобы каждую ночь проводить с новым "
     "партнёром?", yes},
    {"Секс для вас — самое большое удовольствие в жизни?", yes},
    {"Вас беспокоит, что вы слишком много думаете о сексе?", yes},
    {"Вы думаете о сексе хотя бы раз в день?", yes},
    {"Вам трудно поддерживать с людьми другого пола чисто платонические "
     "отношения?", yes},
    {"Вам чаще всего снятся сны о сексе?", yes},
    {"Выбирая одежду, вы думаете о том, как привлечь внимание другого "
     "пола?", yes},
    {"Вы много флиртуете?", yes},
    {"Вы когда-нибудь представляли себе, как занимаетесь любовью с кем-то "
     "из друзей или знакомых?", yes},
    {"Вам случается мечтать о близости с кем-нибудь из знаменитостей?", yes},
    {"Вы считаете, что секс без любви лишён смысла?", no},
    {"Вам приходилось силой отгонять от себя мысли о сексе?", yes},
    {"Вам хотелось бы посмотреть, как ваш партнёр занимается любовью с "
     "кем-то другим?", yes},
}};

// The band's text takes the place of the question when the test ends.
inline constexpr std::array<quiz::Band, 4> bands{{
    {0, 4,
     "Ваши сексуальные инстинкты и желания надёжно под контролем. "
     "В жизни для вас есть вещи куда важнее секса."},
    {5, 14,
     "У вас сильное сексуальное влечение, и оно во многом определяет вашу "
     "жизнь: ваши решения, привязанности и то, как вы проводите время."},
    {15, 22,
     "У вас очень сильное сексуальное влечение. Мало что значит для вас "
     "столько же, сколько секс, а работа, увлечения и даже семья отходят "
     "на второй план."},
    {23, 23,
     "Вы — настоящий сексуальный маньяк: полнокровный, страстный и ничуть "
     "этого не стесняющийся. Берегите партнёра!"},
}};

static_assert([] {
    for (const Item &q : questions) {
        if (q.text.empty() || (q.keyed != yes && q.keyed != no))
            return false;
    }
    return true;
}(), "every question needs a text and a key of yes or no");

// Questions 2, 3 and 21 are reverse-keyed; a slip here silently skews
// every total.
static_assert([] {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Indexes count from 0, so 1, 2 and 20 are questions 2, 3 and 21. Inserting or moving a
        // question means updating these too.
        const bool reversed = i == 1 || i == 2 || i == 20;
        if (questions[i].keyed != (reversed ? no : yes))
            return false;
    }
    return true;
}(), "only questions 2, 3 and 21 score for \"Нет\"");

// The expected start moves from 0 to 5, 15, 23 and finally 24, one past the highest total. Adding
// a question without extending the bands fails here.
static_assert(quiz::coversContiguously(bands, 0, questionCount),
              "every total from 0 to 23 needs exactly one band");

} // namespace yesno::data
