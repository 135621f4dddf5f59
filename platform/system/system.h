#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace platform {

// Everything that differs between the systems the program runs on, in one
// place: the build compiles system_unix.cpp (Linux desktops) or
// system_windows.cpp (Windows) behind this one interface, so that no code
// of one system reaches the other's program. (The browser's page has no Qt
// and none of this: web/.)
class System
{
public:
    // Whether the program can show its windows at all, asked before Qt
    // starts: problem() says why not in one line for stderr, and is empty
    // when it can (or when the system leaves that to Qt). On X, the check's
    // own connection stays open as long as the check lives: an X server
    // whose last client leaves resets itself, and the next client waits.
    class DisplayCheck
    {
    public:
        DisplayCheck();
        ~DisplayCheck();
        DisplayCheck(const DisplayCheck &) = delete;
        DisplayCheck &operator=(const DisplayCheck &) = delete;

        const std::string &problem() const;

    private:
        struct Connection;
        std::unique_ptr<Connection> m_connection;
        std::string m_problem;
    };

    // Starts whatever slow font set-up the system does on first use, on
    // another core, before QApplication.
    static void prepareFonts();
    // The faces the windows are drawn in, set up as this system has them
    // (Fonts names the families they were laid out for). First the one the
    // splash needs, MS Sans Serif, before any window is made: cheap, and
    // waiting for prepareFonts() if that is still at work. Then the others,
    // while the splash is on screen.
    static void setUpSplashFaces();
    static void setUpFaces();

    // What the system adds once the application object exists.
    static void setUpApplication();

    // Arguments for Qt's command line: how Qt is to work on this system.
    static QStringList qtArguments();

    // Where Qt's own translations are.
    static QString qtTranslationsDir();

    // The folders the program's own files (its help) may be in, first
    // found first; never the current directory.
    static QStringList dataFolders();
};

} // namespace platform
