/*
 * Holds one program-wide set of help settings and turns a help request into a visible viewer
 * window. The setters and getters share a single State, made on first use. A request goes to the
 * installed handler if there is one; otherwise the viewer is created on demand, given the title
 * and the file found among the candidates, told what to show, and then presented.
 */
#include "platform/widgets/application.h"

#include "platform/widgets/helpviewer.h"
#include "platform/system/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace platform {

namespace {

struct State {
    QString title;
    QString helpFile;
    Application::HelpHandler handler;
    QPointer<HelpViewer> viewer;
};

State &state()
{
    static State s;
    return s;
}

HelpViewer *viewer()
{
    State &s = state();
    if (!s.viewer) {
        // The viewer has no parent to delete it, so its deletion is scheduled as the program
        // quits. The QPointer then reads null rather than dangling.
        s.viewer = new HelpViewer;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, s.viewer.data(), &QObject::deleteLater);
    }
    return s.viewer;
}

} // namespace

void Application::setTitle(const QString &title)
{
    state().title = title;
}

QString Application::title()
{
    return state().title;
}

void Application::setHelpFile(const QString &fileName)
{
    state().helpFile = fileName;
}

QString Application::helpFile()
{
    return state().helpFile;
}

// A relative name gives one path per data folder, in folder order, whether or not the file exists:
// "app.hlp" with folders A and B gives A/app.hlp, then B/app.hlp.
QStringList Application::helpFileCandidates()
{
    const QString name = helpFile();
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute())
        return {name};
    QStringList candidates;
    const QStringList folders = System::dataFolders();
    for (const QString &folder : folders)
        candidates.append(QDir(folder).filePath(name));
    return candidates;
}

QString Application::helpFilePath()
{
    const QStringList candidates = helpFileCandidates();
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

void Application::showHelp(const HelpRequest &request, QWidget *from)
{
    if (state().handler) {
        state().handler(request);
        return;
    }
    HelpViewer *v = viewer();
    // Title and file come before the topic, because the viewer composes its window title and text
    // at the moment it displays one.
    v->setProgramTitle(title());
    v->openFile(helpFile(), helpFilePath());
    if (request.show == HelpRequest::Show::Topic)
        v->showTopic(request.topic);
    else
        v->showContents();
    v->present(from);
}

void Application::setHelpHandler(HelpHandler handler)
{
    state().handler = std::move(handler);
}

} // namespace platform
