// Windows: the system's own fonts, Qt built into the program.
#include "platform/system.h"

#include "platform/fonts.h"
#include "platform/syntheticbold.h"

#include <QCoreApplication>

#include <windows.h>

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

namespace {

// What GDI picks for the family and weight: the whole font file, if it
// picked a TrueType face of that family (not a stand-in, not a bitmap face).
// A weight the family lacks gives its regular face.
QByteArray installedFace(const QString &family, bool bold)
{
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

} // namespace

void System::setUpSplashFaces()
{
    // MS Sans Serif is a bitmap face here, which Qt draws one size up (it
    // asks GDI for the cell height as the letters' height); Windows' own
    // outline face of the same design stands in, at any size and scale.
    Fonts::drawAs(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
}

void System::setUpFaces()
{
    // The system's own Tahoma. Where its bold face has regular outlines
    // (Wine's), the windows draw from a family of the program's own: the
    // system's regular face, and the bold one made over from it, which a
    // bold face of the system's own would outweigh in the family "Tahoma".
    const QString family = QStringLiteral("Tahoma");
    const QByteArray regular = installedFace(family, false);
    if (regular.isEmpty() || Fonts::hasBoldOutlines(regular, installedFace(family, true)))
        return;
    const QString own = QStringLiteral("Mirveta Tahoma");
    const QByteArray faces[] = {SyntheticBold::renamed(regular, own, QStringLiteral("Regular")),
                                SyntheticBold::renamed(Fonts::madeOverBold(regular), own, QStringLiteral("Bold"))};
    for (const QByteArray &face : faces) {
        if (!Fonts::addFace(face))
            return;
    }
    Fonts::drawAs(family, own);
}

QStringList System::qtArguments()
{
    // Text drawn by FreeType, as on Linux: the layouts were measured with it,
    // and it thickens the bold face made over from a regular one (Fonts).
    return {QStringLiteral("-platform"), QStringLiteral(MIRVETA_WINDOWS_PLATFORM)};
}

QString System::qtTranslationsDir()
{
    // Shipped beside the program: Qt is built into it.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

QStringList System::dataFolders()
{
    // Everything the program has is in its own folder.
    return {QCoreApplication::applicationDirPath()};
}

} // namespace platform
