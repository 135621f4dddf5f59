#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

// Program-wide settings the windows share: the title, the help file and the
// help calls that open it (at its contents or at a topic by number, which
// Qt has no notion of).
class Application
{
public:
    // What a help call asks the viewer to show.
    struct HelpRequest {
        enum class Show { Contents, Topic };
        Show show;
        int topic = 0;

        bool operator==(const HelpRequest &) const = default;
    };

    static void setTitle(const QString &title);
    static QString title();

    // A bare file name is looked for beside the program and in its data
    // folder, never in the current directory.
    static void setHelpFile(const QString &fileName);
    static QString helpFile();
    static QStringList helpFileCandidates();
    static QString helpFilePath(); // the first candidate that exists, or empty

    // from is the window that asks: the viewer opens beside it, and the
    // window takes the keyboard back when the viewer closes.
    static void showHelp(const HelpRequest &request, QWidget *from = nullptr);
    static void showHelpContents(QWidget *from = nullptr) { showHelp({.show = HelpRequest::Show::Contents}, from); }
    static void showHelpTopic(int topic, QWidget *from = nullptr)
    {
        showHelp({.show = HelpRequest::Show::Topic, .topic = topic}, from);
    }

    // When set, help calls go here instead of the help viewer.
    using HelpHandler = std::function<void(const HelpRequest &request)>;
    static void setHelpHandler(HelpHandler handler);
};

} // namespace platform
