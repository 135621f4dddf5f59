// The browser (WebAssembly): Qt built into the program, the faces, the
// help and Qt's translations brought along by the page into the program's
// own in-memory file system (web/), nothing of the visitor's machine used.
#include "platform/system.h"

#include "platform/fonts.h"
#include "platform/webaccessibility.h"

#include <QCoreApplication>
#include <QFont>

#include <emscripten.h>

namespace platform {

namespace {

// Where the page puts what it brings along (cmake/system-wasm.cmake).
const QString dataFolder = QStringLiteral("/mirveta");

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
