// Windows: the system's own fonts, Qt built into the program.
#include "platform/system/system.h"

#include "platform/text/fonts.h"
#include "platform/text/syntheticbold.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>

#include <utility>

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

// Whether a face GDI gives in place of a family it does not have may be
// taken, and of which kind: a sans family's stand-in must be a sans one.
enum class StandIn { No, Sans, Serif };

// What GDI picks for the family, weight and slant: the whole font file, if
// it picked a TrueType face of that family (not a bitmap face), or, where
// stand-ins are taken, any TrueType face it picks in its place. A style the
// family lacks gives the nearest face it has.
QByteArray installedFace(const QString &family, bool bold, bool italic = false, StandIn standIn = StandIn::No)
{
    QByteArray data;
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW logFont{};
    logFont.lfHeight = -16;
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    if (standIn != StandIn::No)
        logFont.lfPitchAndFamily = VARIABLE_PITCH | (standIn == StandIn::Serif ? FF_ROMAN : FF_SWISS);
    family.left(LF_FACESIZE - 1).toWCharArray(logFont.lfFaceName);
    HFONT font = CreateFontIndirectW(&logFont);
    const HGDIOBJ before = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    if (GetTextFaceW(dc, LF_FACESIZE, chosen) > 0
        && (standIn != StandIn::No || family.compare(QString::fromWCharArray(chosen), Qt::CaseInsensitive) == 0)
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

struct Face
{
    bool bold = false;
    bool italic = false;
};

QString styleName(const Face &face)
{
    if (face.bold)
        return face.italic ? QStringLiteral("Bold Italic") : QStringLiteral("Bold");
    return face.italic ? QStringLiteral("Italic") : QStringLiteral("Regular");
}

// Draws a laid-out family in a family of the program's own, made of the
// faces the system's font service has for `family`. Qt's FreeType font
// database looks for a family's file in the Windows fonts folder only and
// draws another family (a serif one, under some Wines) where the system
// keeps it elsewhere; GDI gives every face it has, wherever its file is.
// A bold face that GDI gives as the regular one is left out: Qt makes up
// the weight. A bold face with regular outlines on bold widths (Wine's
// Tahoma Bold) is made over from the regular one instead. False, and the
// laid-out family left as it is, when a face is missing or unreadable.
bool drawInOwnFamily(const QString &laidOut, const QString &family, const QList<Face> &faces,
                     StandIn standIn = StandIn::No)
{
    const QString own = QStringLiteral("Mirveta ") + family;
    QList<QByteArray> renamed;
    for (const Face &face : faces) {
        QByteArray data = installedFace(family, face.bold, face.italic, standIn);
        if (face.bold) {
            const QByteArray regular = installedFace(family, false, face.italic, standIn);
            if (data == regular)
                continue;
            if (!Fonts::hasBoldOutlines(regular, data))
                data = Fonts::madeOverBold(regular);
        }
        renamed.append(SyntheticBold::renamed(data, own, styleName(face)));
        if (renamed.constLast().isEmpty())
            return false;
    }
    for (const QByteArray &face : std::as_const(renamed)) {
        if (!Fonts::addFace(face))
            return false;
    }
    Fonts::drawAs(laidOut, own);
    return true;
}

// The sans faces the program can count on, its own first: where the family a
// laid-out one is drawn in cannot be drawn, Qt tries these in turn before any
// face of its own choosing, which may be a serif one.
void fallBackToSans(const QString &laidOut)
{
    const QString drawn = Fonts::drawnFamily(laidOut);
    QStringList sans;
    for (const QString &family : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")}) {
        if (Fonts::drawnFamily(family) != family)
            sans.append(Fonts::drawnFamily(family));
    }
    sans.append({QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial")});
    sans.removeAll(drawn);
    sans.removeDuplicates();
    QFont::removeSubstitutions(drawn);
    QFont::insertSubstitutions(drawn, sans);
}

} // namespace

void System::setUpSplashFaces()
{
    // MS Sans Serif as Linux draws it, where the system has it as an outline
    // face (Wine's) and the screen is not scaled (its outlines are made for
    // screen pixels at its own sizes). Elsewhere it is a bitmap face, which
    // Qt draws one size up (it asks GDI for the cell height as the letters'
    // height): Windows' own outline face of the same design stands in, at
    // any size and scale.
    const QString laidOut = QStringLiteral("MS Sans Serif");
    const QString twin = QStringLiteral("Microsoft Sans Serif");
    if ((Fonts::screenScaled() || !drawInOwnFamily(laidOut, laidOut, {Face{}})) && !drawInOwnFamily(laidOut, twin, {Face{}})
        && !drawInOwnFamily(laidOut, twin, {Face{}}, StandIn::Sans))
        Fonts::drawAs(laidOut, twin);
    fallBackToSans(laidOut);
}

void System::setUpFaces()
{
    // The styles the layouts use, and the regular ones beside them. A family
    // the system lacks is drawn in the face GDI gives in its place, of the
    // same kind: Qt's own choice could be any face, a serif one for every
    // text (a Wine whose GDI knows no Tahoma until an Arial is set up).
    const auto drawFromSystem = [](const QString &family, const QList<Face> &faces, StandIn kind) {
        if (!drawInOwnFamily(family, family, faces))
            drawInOwnFamily(family, family, faces, kind);
    };
    const QString tahoma = QStringLiteral("Tahoma");
    drawFromSystem(tahoma, {Face{}, Face{.bold = true}}, StandIn::Sans);
    const QString arial = QStringLiteral("Arial");
    drawFromSystem(arial, {Face{}}, StandIn::Sans);
    const QString times = QStringLiteral("Times New Roman");
    drawFromSystem(times, {Face{.italic = true}, Face{.bold = true, .italic = true}}, StandIn::Serif);

    for (const QString &family : {tahoma, QStringLiteral("MS Sans Serif"), arial, times})
        fallBackToSans(family);
}

void System::setUpApplication()
{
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
