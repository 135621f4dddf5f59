// Windows: the system's own fonts.
#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>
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

bool System::installsFaces()
{
    return false; // Windows has Tahoma and MS Sans Serif of its own
}

QByteArray System::installedFace(const QString &family, bool bold)
{
    // What GDI picks for the family and weight: the whole font file, if it
    // picked a TrueType face of that family (not a stand-in, not a bitmap
    // face). A weight the family lacks gives its regular face.
    QByteArray data;
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW logFont{};
    logFont.lfHeight = -16;
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    family.left(LF_FACESIZE - 1).toWCharArray(logFont.lfFaceName);
    HFONT font = CreateFontIndirectW(&logFont);
    const HGDIOBJ before = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    if (GetTextFaceW(dc, LF_FACESIZE, chosen) > 0 && family.compare(QString::fromWCharArray(chosen), Qt::CaseInsensitive) == 0
        && GetTextMetricsW(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE)) {
        const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
        if (size != GDI_ERROR && size > 0) {
            data.resize(qsizetype(size));
            if (GetFontData(dc, 0, 0, data.data(), size) != size)
                data.clear();
        }
    }
    SelectObject(dc, before);
    DeleteObject(font);
    DeleteDC(dc);
    return data;
}

QString System::outlineTwin(const QString &family)
{
    // MS Sans Serif is a bitmap face here, which Qt draws one size up (it
    // asks GDI for the cell height as the letters' height); Windows' own
    // outline face of the same design stands in, at any size and scale.
    if (family == u"MS Sans Serif")
        return QStringLiteral("Microsoft Sans Serif");
    return {};
}

QStringList System::qtArguments()
{
    // Text drawn by FreeType, as on Linux: the layouts were measured with it,
    // and it thickens the bold face made over from a regular one (Fonts).
    return {QStringLiteral("-platform"), QStringLiteral("windows:fontengine=freetype")};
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

} // namespace platform
