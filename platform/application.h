#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

// Program-wide settings the windows share: the title, the help file and the
// help calls that open it (by contents or context number, which Qt has no
// notion of).
class Application
{
public:
    // Help viewer commands.
    static constexpr int helpContextCommand = 1;
    static constexpr int helpContentsCommand = 3;

    static void setTitle(const QString &title);
    static QString title();

    // A bare file name is looked for beside the program and in its data
    // folder, never in the current directory.
    static void setHelpFile(const QString &fileName);
    static QString helpFile();
    static QStringList helpFileCandidates();
    static QString helpFilePath(); // the first candidate that exists, or empty

    // from is the window that asks: the viewer opens beside it.
    static void helpCommand(int command, int data, const QWidget *from = nullptr);
    static void helpContext(int context, const QWidget *from = nullptr)
    {
        helpCommand(helpContextCommand, context, from);
    }

    // When set, help calls go here instead of the help viewer.
    using HelpHandler = std::function<void(int command, int data)>;
    static void setHelpHandler(HelpHandler handler);
};

} // namespace platform
