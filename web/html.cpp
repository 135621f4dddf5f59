/*
 * Builds markup in one string while a stack of tag names remembers what is still to be closed.
 * open() pushes a name, close() writes the end tag of the last one pushed, and take() hands the
 * string over only when the stack is empty. Texts and attribute values pass through escape();
 * markup() goes around it.
 */
#include "html.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace web {

// A single quote stays as it is, so an attribute value has to stand in double quotes, as
// attributes() writes it.
std::string escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void Html::attributes(Attributes attributes)
{
    for (const Attribute &a : attributes) {
        if (!a.present)
            continue;
        m_out.append(" ").append(a.name);
        if (a.hasValue)
            m_out.append("=\"").append(escape(a.value)).append("\"");
    }
}

Html &Html::open(std::string_view tag, Attributes attributes, Attributes more)
{
    m_out.append("<").append(tag);
    this->attributes(attributes);
    this->attributes(more);
    m_out += '>';
    // Only a view of the name is kept, so its characters must outlive the matching close().
    m_open.push_back(tag);
    return *this;
}

Html &Html::close()
{
    if (m_open.empty()) {
        // Build time only: a writer that closes more than it opened is a
        // mistake in this program, and the build stops.
        std::fprintf(stderr, "html: an element closed that was never opened, after: %s\n", m_out.c_str());
        std::exit(1);
    }
    m_out.append("</").append(m_open.back()).append(">");
    m_open.pop_back();
    return *this;
}

Html &Html::empty(std::string_view tag, Attributes attributes)
{
    m_out.append("<").append(tag);
    this->attributes(attributes);
    m_out += '>';
    return *this;
}

Html &Html::element(std::string_view tag, Attributes attributes, std::string_view text)
{
    return open(tag, attributes).text(text).close();
}

Html &Html::text(std::string_view text)
{
    m_out += escape(text);
    return *this;
}

Html &Html::markup(std::string_view trusted)
{
    m_out += trusted;
    return *this;
}

std::string Html::take()
{
    if (!m_open.empty()) {
        std::fprintf(stderr, "html: <%.*s> left open in: %s\n", int(m_open.back().size()), m_open.back().data(),
                     m_out.c_str());
        std::exit(1);
    }
    // The string is moved out, so a writer serves for one take().
    return std::move(m_out);
}

} // namespace web
