#pragma once

// Markup written element by element: every text and attribute value is
// escaped unless it is handed over by name as markup (markup()), and every
// element opened is closed, in order. Used at build time (prerender).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// Text made safe for HTML, in content and in quoted attributes.
std::string escape(std::string_view text);

// An attribute of a start tag: a name and its value (escaped), or a flag
// without one ("hidden"). One made with when() is left out when its
// condition is false.
struct Attribute {
    Attribute(std::string_view name, std::string_view value) : name(name), value(value) {}
    static Attribute flag(std::string_view name, bool on = true)
    {
        Attribute a(name, {});
        a.hasValue = false;
        a.present = on;
        return a;
    }
    static Attribute when(bool on, std::string_view name, std::string_view value)
    {
        Attribute a(name, value);
        a.present = on;
        return a;
    }

    std::string_view name;
    std::string_view value;
    bool hasValue = true;
    bool present = true;
};

using Attributes = std::initializer_list<Attribute>;

class Html
{
public:
    // A start tag, its attributes in order (`more` after the others);
    // close() ends the element last opened.
    Html &open(std::string_view tag, Attributes attributes = {}, Attributes more = {});
    Html &close();
    // An element without content or end tag (img, br).
    Html &empty(std::string_view tag, Attributes attributes = {});
    // An element holding a text.
    Html &element(std::string_view tag, Attributes attributes, std::string_view text);
    Html &text(std::string_view text);
    // Markup as it is, for what this program made itself or trusts (the
    // help file's topics): never a text from elsewhere.
    Html &markup(std::string_view trusted);

    // The markup, every element closed; a writer with one still open stops
    // the build.
    std::string take();

private:
    void attributes(Attributes attributes);

    std::string m_out;
    std::vector<std::string_view> m_open;
};

} // namespace web
