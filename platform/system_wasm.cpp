// The browser (WebAssembly): Qt built into the program, the faces, the
// help and Qt's translations brought along by the page into the program's
// own in-memory file system (web/), nothing of the visitor's machine used.
#include "platform/system.h"

#include "platform/fonts.h"
#include "platform/webaccessibility.h"

#include <QCoreApplication>
#include <QFont>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace platform {

namespace {

// Where the page puts what it brings along (cmake/system-wasm.cmake).
const QString dataFolder = QStringLiteral(MIRVETA_DATADIR);

QString face(const char *file)
{
    return dataFolder + QStringLiteral("/fonts/") + QLatin1String(file);
}

} // namespace

// The page checks what the browser can do before it starts the program.
struct System::DisplayCheck::Connection
{
};

System::DisplayCheck::DisplayCheck() = default;

System::DisplayCheck::~DisplayCheck() = default;

const std::string &System::DisplayCheck::problem() const
{
    return m_problem;
}

void System::prepareFonts()
{
}

// The same faces as on a Linux desktop with Wine's fonts, from the same
// files: the layouts were measured with them.
void System::setUpSplashFaces()
{
    // Liberation Sans is what Linux draws Arial in, and stands in for MS
    // Sans Serif on a scaled screen, where its pixel outlines drift apart.
    Fonts::addFaceFile(face("LiberationSans-Regular.ttf"));
    if (Fonts::screenScaled() || !Fonts::addFaceFile(face("ms_sans_serif.ttf")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void System::setUpFaces()
{
    // Wine's Tahoma Bold has regular outlines on bold widths: the bold is
    // made over from the regular face, as on Linux.
    if (Fonts::addFaceFile(face("tahoma.ttf")))
        Fonts::addFace(Fonts::madeOverBold(Fonts::readFace(face("tahoma.ttf"))));
    else
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    Fonts::addFaceFile(face("LiberationSerif-BoldItalic.ttf"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void System::setUpApplication()
{
    WebAccessibility::install();
    // The page's program ends when its main window closes: the page hears
    // of it (its onExit) and says so. Out of Qt's event handling first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        emscripten_async_call([](void *) { emscripten_force_exit(0); }, nullptr, 0);
    });
}

bool System::nestedEventLoops()
{
    return false;
}

namespace {

// A call waiting for a frame, or for the wait that stands in for one.
struct PendingCall
{
    std::function<void()> then;
    int callers = 2; // the frame and the wait; the last one frees it
};

void callOnce(void *data)
{
    auto *pending = static_cast<PendingCall *>(data);
    if (pending->then) {
        const std::function<void()> then = std::move(pending->then);
        pending->then = nullptr;
        then();
    }
    if (--pending->callers == 0)
        delete pending;
}

} // namespace

// The browser draws in its animation frames, Qt's windows among the first
// callbacks of one; a task queued from a later callback of the same frame
// runs once that frame is on the screen. A page out of sight has no frames:
// there a moment's wait stands in for one.
void System::afterNextFrame(std::function<void()> then)
{
    auto *pending = new PendingCall{std::move(then)};
    emscripten_request_animation_frame(
        [](double, void *data) -> EM_BOOL {
            emscripten_async_call(callOnce, data, 0);
            return EM_FALSE;
        },
        pending);
    constexpr int outOfSightMs = 200;
    emscripten_async_call(callOnce, pending, outOfSightMs);
}

QStringList System::qtArguments()
{
    return {};
}

QString System::qtTranslationsDir()
{
    return dataFolder + QStringLiteral("/translations");
}

QStringList System::dataFolders()
{
    return {dataFolder};
}

} // namespace platform
