#pragma once

#include <QMap>
#include <QString>

namespace platform {

// The help file: UTF-8 text in which a line "@topic NUMBER TITLE" starts a
// topic whose body, up to the next such line, is an HTML fragment. Topic 0
// is the contents. '#' lines before the first topic are comments. Qt Help
// (.qch) would need Qt Assistant or QtHelp and a build step for a handful of
// topics found by number.
class HelpFile
{
public:
    struct Topic {
        QString title;
        QString html;
    };

    bool load(const QString &path);
    bool parse(const QString &text);

    bool isEmpty() const { return m_topics.isEmpty(); }
    bool contains(int number) const { return m_topics.contains(number); }
    Topic topic(int number) const { return m_topics.value(number); }
    QList<int> numbers() const { return m_topics.keys(); }

    static constexpr int contents = 0;

private:
    QMap<int, Topic> m_topics;
};

} // namespace platform
