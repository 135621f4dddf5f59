#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>


namespace platform {

// Everything that differs between the systems the program runs on, in one
// place: the build compiles system_unix.cpp (Linux desktops) or
// system_windows.cpp (Windows) behind this one interface, so that no code
// of one system reaches the other's program.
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
    // another core, before QApplication; waitForFonts() joins it.
    static void prepareFonts();
    static void waitForFonts();

    // Whether the program registers the windows' faces (Tahoma, MS Sans
    // Serif) from files of its own choosing (Linux: Wine's, which fontconfig
    // does not know), or takes the ones the system has installed (Windows).
    static bool installsFaces();
    // The folder of those files, ending in a slash (Linux).
    static QString faceFolder();
    // A face's font data as the system has it installed (Windows); empty
    // where the system has no face of that family and weight of its own.
    static QByteArray installedFace(const QString &family, bool bold);
    // The scalable face drawn for a bitmap face of the system's, where Qt
    // would draw the bitmaps at another size than asked (Windows: MS Sans
    // Serif); empty where the face is drawn as it is.
    static QString outlineTwin(const QString &family);

    // Arguments for Qt's command line: how Qt is to work on this system.
    static QStringList qtArguments();

    // Where Qt's own translations are.
    static QString qtTranslationsDir();
};

} // namespace platform
