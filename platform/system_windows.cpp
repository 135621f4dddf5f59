// Windows: the system's own fonts and its shell.
#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform {

// Windows shows windows wherever the program runs: nothing to check.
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

void System::waitForFonts()
{
}

QString System::faceFolder()
{
    static const QString dir = [] {
        PWSTR path = nullptr;
        QString fonts;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path)))
            fonts = QDir::fromNativeSeparators(QString::fromWCharArray(path));
        CoTaskMemFree(path);
        return fonts.isEmpty() ? fonts : fonts + u'/';
    }();
    return dir;
}

QString System::qtTranslationsDir()
{
    // Shipped beside the program: Qt is built into it.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

bool System::openAddress(const QString &address, QWidget *from)
{
    // The shell's default action, as Explorer's: the browser or the mail
    // program, over the window the person acted in.
    const HWND owner = from ? reinterpret_cast<HWND>(from->window()->winId()) : nullptr;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", reinterpret_cast<const wchar_t *>(address.utf16()), nullptr, nullptr, SW_RESTORE));
    return result > 32;
}

} // namespace platform
