/*
 * Splits the help text into topics by number in one pass over its lines. load() and parse() both
 * empty the map first, so a failed load leaves no earlier topics behind.
 */
#include "platform/text/helpfile.h"

#include <QFile>
#include <QStringList>

namespace platform {

namespace {
constexpr qint64 largestHelpFile = 4 * 1024 * 1024; // far beyond ours; guards against a wrong file
}

bool HelpFile::load(const QString &path)
{
    m_topics.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestHelpFile)
        return false;
    return parse(QString::fromUtf8(file.readAll()));
}

bool HelpFile::parse(const QString &text)
{
    m_topics.clear();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the file's final newline ends a line, it does not start one
    // -1 means no topic is open, and lines met then are dropped.
    int current = -1;
    for (const QString &raw : lines) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (line.startsWith(u"@topic ")) {
            const QString rest = line.mid(7).trimmed();
            const qsizetype space = rest.indexOf(u' ');
            bool ok = false;
            // "3 Printing" has its space at 1, giving number 3 and title "Printing"; a bare "3"
            // gives an empty title.
            const int number = rest.left(space < 0 ? rest.size() : space).toInt(&ok);
            if (!ok || number < 0) {
                // Closes the previous topic too, so the body under a bad heading is not added to
                // it.
                current = -1;
                continue;
            }
            current = number;
            // A repeated number replaces the earlier topic, body included.
            m_topics[current] = Topic{space < 0 ? QString() : rest.mid(space + 1).trimmed(), QString()};
        } else if (current >= 0) {
            m_topics[current].html += line + u'\n';
        }
    }
    return !m_topics.isEmpty();
}

} // namespace platform
