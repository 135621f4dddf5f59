#include "platform/text/syntheticbold.h"

#include <QList>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

namespace {

quint16 u16(const QByteArray &data, qsizetype at)
{
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

void put16(char *data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xff);
}

void put32(char *data, qsizetype at, quint32 value)
{
    put16(data, at, quint16(value >> 16));
    put16(data, at + 2, quint16(value & 0xffff));
}

void append16(QByteArray &data, int value)
{
    data.append(char((value >> 8) & 0xff));
    data.append(char(value & 0xff));
}

// Where the fields read here lie, in bytes from the start of what holds
// them, and how long that is, as OpenType lays them out.
constexpr qsizetype uint16Size = 2, uint32Size = 4;

namespace directory { // at the start of the font
constexpr qsizetype numTables = 4;
constexpr qsizetype records = 12; // the table records follow
} // namespace directory

namespace record { // one table's record in the directory
constexpr qsizetype tag = 0, offset = 8, length = 12;
constexpr qsizetype tagSize = 4, size = 16;
} // namespace record

namespace head {
constexpr qsizetype unitsPerEm = 18, macStyle = 44, indexToLocFormat = 50;
constexpr qsizetype size = 54;
constexpr quint16 macStyleBold = 0x01;
} // namespace head

namespace hhea {
constexpr qsizetype advanceWidthMax = 10, numberOfHMetrics = 34;
constexpr qsizetype size = 36;
} // namespace hhea

namespace maxp {
constexpr qsizetype numGlyphs = 4;
constexpr qsizetype size = 6; // version 0.5, the shortest
} // namespace maxp

namespace os2 {
constexpr qsizetype xAvgCharWidth = 2, usWeightClass = 4, fsSelection = 62;
constexpr qsizetype size = 64; // as far as this reads: all versions are longer
constexpr quint16 fsSelectionBold = 0x20, fsSelectionRegular = 0x40;
} // namespace os2

namespace hmtx { // numberOfHMetrics long metrics, each an advance and a bearing
constexpr qsizetype advanceWidth = 0;
constexpr qsizetype longMetricSize = 4;
} // namespace hmtx

namespace loca { // numGlyphs + 1 offsets into glyf, short or long by head
constexpr qsizetype shortSize = 2, longSize = 4;
constexpr qsizetype shortUnit = 2; // a short offset is the offset halved
constexpr qsizetype shortLimit = shortUnit * 0xffff;
} // namespace loca

namespace glyf { // one glyph: its contours' ends after the bounding box, then
                 // its instructions after their length, its flags, its coordinates
constexpr qsizetype numberOfContours = 0;
constexpr qsizetype endPtsOfContours = 10;
constexpr qsizetype alignment = 2;
constexpr int shortCoordinateMax = 0xff; // a coordinate of one byte and a sign flag
} // namespace glyf

namespace name {
constexpr qsizetype count = 2, stringOffset = 4, records = 6;
constexpr int unicodePlatform = 0, windowsPlatform = 3; // their strings UTF-16
constexpr int subfamily = 2, typographicSubfamily = 17;
} // namespace name

namespace nameRecord {
constexpr qsizetype platformId = 0, nameId = 6, length = 8, offset = 10;
constexpr qsizetype size = 12;
constexpr int windowsUnicode = 1, usEnglish = 0x0409; // encoding and language
constexpr int family = 1, fullName = 4, postScriptName = 6; // with name::subfamily
} // namespace nameRecord

constexpr qsizetype tableAlignment = 4;

// Every field read lies within the length a table is checked to have.
static_assert(head::indexToLocFormat + uint16Size <= head::size);
static_assert(hhea::numberOfHMetrics + uint16Size <= hhea::size);
static_assert(maxp::numGlyphs + uint16Size <= maxp::size);
static_assert(os2::fsSelection + uint16Size <= os2::size);
static_assert(record::length + uint32Size <= record::size);
static_assert(nameRecord::offset + uint16Size <= nameRecord::size);

struct Table {
    qsizetype record = -1; // of the table directory, for moving the table
    qsizetype offset = 0;
    qsizetype length = 0;
};

struct Tables {
    Table head, hhea, maxp, hmtx, loca, glyf, os2, name;
};

std::optional<Tables> findTables(const QByteArray &font)
{
    if (font.size() < directory::records)
        return {};
    Tables t;
    const int count = u16(font, directory::numTables);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = directory::records + record::size * qsizetype(i);
        if (at + record::size > font.size())
            return {};
        const Table table{at, qsizetype(u32(font, at + record::offset)), qsizetype(u32(font, at + record::length))};
        if (table.offset > font.size() || table.length > font.size() - table.offset)
            return {};
        const QByteArrayView tag(font.constData() + at + record::tag, record::tagSize);
        if (tag == "head")
            t.head = table;
        else if (tag == "hhea")
            t.hhea = table;
        else if (tag == "maxp")
            t.maxp = table;
        else if (tag == "hmtx")
            t.hmtx = table;
        else if (tag == "loca")
            t.loca = table;
        else if (tag == "glyf")
            t.glyf = table;
        else if (tag == "OS/2")
            t.os2 = table;
        else if (tag == "name")
            t.name = table;
    }
    if (t.head.length < head::size || t.hhea.length < hhea::size || t.maxp.length < maxp::size
        || t.os2.length < os2::size || t.glyf.record < 0
        || t.loca.record < 0 || t.hmtx.record < 0)
        return {};
    return t;
}

// Where each glyph lies in the glyf table: numGlyphs + 1 offsets.
std::optional<QVarLengthArray<qsizetype, 1024>> glyphOffsets(const QByteArray &font, const Tables &t)
{
    const int glyphs = u16(font, t.maxp.offset + maxp::numGlyphs);
    const bool longOffsets = s16(font, t.head.offset + head::indexToLocFormat) != 0;
    if (t.loca.length < (qsizetype(glyphs) + 1) * (longOffsets ? loca::longSize : loca::shortSize))
        return {};
    QVarLengthArray<qsizetype, 1024> offsets(glyphs + 1);
    for (int i = 0; i <= glyphs; ++i) {
        offsets[i] = longOffsets ? qsizetype(u32(font, t.loca.offset + loca::longSize * i))
                                 : loca::shortUnit * qsizetype(u16(font, t.loca.offset + loca::shortSize * i));
        if (offsets[i] > t.glyf.length || (i > 0 && offsets[i] < offsets[i - 1]))
            return {};
    }
    return offsets;
}

// Simple-glyph flags.
constexpr quint8 onCurve = 0x01, xShort = 0x02, yShort = 0x04, repeat = 0x08, xSameOrPositive = 0x10,
                 ySameOrPositive = 0x20;

struct Point {
    int x, y;
    bool onCurve;
};

// A simple glyph's contours as points; false if it is not one or is broken.
bool decode(const QByteArray &font, qsizetype at, qsizetype end, QVarLengthArray<int, 16> &ends,
            QVarLengthArray<Point, 256> &points)
{
    if (end - at < glyf::endPtsOfContours + uint16Size)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    const int contours = s16(font, at + glyf::numberOfContours);
    if (contours <= 0)
        return false;
    qsizetype p = at + glyf::endPtsOfContours;
    if (end - p < uint16Size * qsizetype(contours) + uint16Size)
        return false;
    ends.resize(contours);
    for (int i = 0; i < contours; ++i, p += uint16Size) {
        ends[i] = u16(font, p);
        if (i > 0 && ends[i] <= ends[i - 1])
            return false;
    }
    const int count = ends[contours - 1] + 1;
    p += uint16Size + u16(font, p); // past the instructions
    points.resize(count);
    QVarLengthArray<quint8, 256> flags(count);
    for (int i = 0; i < count;) {
        if (p >= end)
            return false;
        const quint8 f = data[p++];
        int times = 1;
        if (f & repeat) {
            if (p >= end)
                return false;
            times += data[p++];
        }
        for (; times > 0 && i < count; --times)
            flags[i++] = f;
    }
    for (const bool x : {true, false}) {
        const quint8 shortBit = x ? xShort : yShort;
        const quint8 sameOrPositive = x ? xSameOrPositive : ySameOrPositive;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const quint8 f = flags[i];
            if (f & shortBit) {
                if (p >= end)
                    return false;
                value += (f & sameOrPositive) ? data[p] : -data[p];
                ++p;
            } else if (!(f & sameOrPositive)) {
                if (end - p < uint16Size)
                    return false;
                value += qint16((data[p] << 8) | data[p + 1]);
                p += uint16Size;
            }
            (x ? points[i].x : points[i].y) = value;
        }
    }
    for (int i = 0; i < count; ++i)
        points[i].onCurve = flags[i] & onCurve;
    return true;
}

// Twice the signed area: positive for a contour wound counter-clockwise.
qint64 doubleArea(const Point *first, int count)
{
    qint64 area = 0;
    for (int i = 0, j = count - 1; i < count; j = i++)
        area += qint64(first[j].x) * first[i].y - qint64(first[i].x) * first[j].y;
    return area;
}

bool inside(const Point &point, const Point *first, int count)
{
    bool in = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Point &a = first[i];
        const Point &b = first[j];
        if ((a.y > point.y) != (b.y > point.y)
            && point.x < a.x + double(b.x - a.x) * (point.y - a.y) / double(b.y - a.y))
            in = !in;
    }
    return in;
}

// The glyph again with every contour wound the TrueType way (outer contours
// clockwise, their holes counter-clockwise), or nothing if it already is.
// FreeType thickens a glyph by its winding as a whole, so a contour wound
// against the rest gets thinner instead: in this Tahoma the breve of «й»
// and the bar of «Ы» did. Rewritten glyphs lose their hinting
// instructions, which name points by number.
std::optional<QByteArray> rewound(const QByteArray &font, qsizetype at, qsizetype end)
{
    QVarLengthArray<int, 16> ends;
    QVarLengthArray<Point, 256> points;
    if (!decode(font, at, end, ends, points))
        return {};
    const int contours = int(ends.size());
    QVarLengthArray<bool, 16> reverse(contours);
    bool any = false;
    // A contour's depth, how many others it lies in, is told from its first
    // point alone: in or out of each other contour by the crossings of a ray
    // from it with that contour's sides, its control points taken as corners.
    // One point is enough where contours neither cross nor touch, so that
    // each lies wholly inside another or wholly outside it, and lie further
    // apart than a curve strays from its control points. In Wine's Tahoma
    // every point of every contour gives the same answer. A face drawn with
    // overlapping contours (a mark laid across its letter) would need the
    // outlines intersected instead: there one point may put an outer contour
    // inside another and punch a hole where the two overlap.
    for (int c = 0, first = 0; c < contours; first = ends[c++] + 1) {
        const int count = ends[c] + 1 - first;
        int depth = 0;
        for (int o = 0, oFirst = 0; o < contours; oFirst = ends[o++] + 1) {
            if (o != c && inside(points[first], points.data() + oFirst, ends[o] + 1 - oFirst))
                ++depth;
        }
        const qint64 area = doubleArea(points.data() + first, count);
        reverse[c] = area != 0 && (area < 0) != (depth % 2 == 0);
        any = any || reverse[c];
    }
    if (!any)
        return {};

    QByteArray glyph = font.mid(at, glyf::endPtsOfContours + uint16Size * contours);
    append16(glyph, 0); // no instructions
    QByteArray flags, xs, ys;
    flags.reserve(points.size());
    xs.reserve(2 * points.size());
    ys.reserve(2 * points.size());
    Point previous{0, 0, false};
    const auto add = [&](const Point &point) {
        quint8 f = point.onCurve ? onCurve : 0;
        const auto coordinate = [&f](QByteArray &out, int delta, quint8 shortBit, quint8 sameOrPositive) {
            if (delta == 0) {
                f |= sameOrPositive;
            } else if (std::abs(delta) <= glyf::shortCoordinateMax) {
                f |= shortBit | (delta > 0 ? sameOrPositive : 0);
                out.append(char(std::abs(delta)));
            } else {
                append16(out, delta);
            }
        };
        coordinate(xs, point.x - previous.x, xShort, xSameOrPositive);
        coordinate(ys, point.y - previous.y, yShort, ySameOrPositive);
        flags.append(char(f));
        previous = point;
    };
    for (int c = 0, first = 0; c < contours; first = ends[c++] + 1) {
        // Reversed from the same first point.
        add(points[first]);
        for (int i = 1; i <= ends[c] - first; ++i)
            add(points[reverse[c] ? ends[c] + 1 - i : first + i]);
    }
    glyph += flags + xs + ys;
    if (glyph.size() % glyf::alignment)
        glyph.append('\0'); // glyphs start at even offsets
    return glyph;
}

// A new glyf table with the glyphs that needed it rewound, moved to the end of
// the font, and loca pointed at it; false if it cannot be.
bool rewindGlyphs(QByteArray &font, const Tables &t, const QVarLengthArray<qsizetype, 1024> &offsets)
{
    const int glyphs = int(offsets.size()) - 1;
    QList<std::pair<int, QByteArray>> rewritten;
    for (int i = 0; i < glyphs; ++i) {
        if (std::optional<QByteArray> glyph = rewound(font, t.glyf.offset + offsets[i], t.glyf.offset + offsets[i + 1]))
            rewritten.append({i, std::move(*glyph)});
    }
    if (rewritten.isEmpty())
        return true;

    QByteArray table;
    table.reserve(t.glyf.length + 64 * rewritten.size());
    QVarLengthArray<qsizetype, 1024> moved(offsets.size());
    int next = 0; // the first glyph not yet in the new table
    const auto copyUpTo = [&](int end) {
        const qsizetype shift = table.size() - offsets[next];
        table.append(font.constData() + t.glyf.offset + offsets[next], offsets[end] - offsets[next]);
        for (; next < end; ++next)
            moved[next] = offsets[next] + shift;
    };
    for (const auto &[index, glyph] : std::as_const(rewritten)) {
        copyUpTo(index);
        moved[index] = table.size();
        table += glyph;
        next = index + 1;
    }
    copyUpTo(glyphs);
    moved[glyphs] = table.size();

    const bool longOffsets = s16(font, t.head.offset + head::indexToLocFormat) != 0;
    if (!longOffsets && table.size() > loca::shortLimit)
        return false;
    const qsizetype end = font.size();
    const qsizetype at = end + (tableAlignment - end % tableAlignment) % tableAlignment;
    font.resize(at + table.size());
    char *data = font.data();
    std::memset(data + end, 0, size_t(at - end));
    for (int i = 0; i <= glyphs; ++i) {
        if (longOffsets)
            put32(data, t.loca.offset + loca::longSize * i, quint32(moved[i]));
        else
            put16(data, t.loca.offset + loca::shortSize * i, quint16(moved[i] / loca::shortUnit));
    }
    put32(data, t.glyf.record + record::offset, quint32(at));
    put32(data, t.glyf.record + record::length, quint32(table.size()));
    std::memcpy(data + at, table.constData(), size_t(table.size()));
    return true;
}

// Qt files the faces of a family under their style names: a second
// "Regular" would be taken for the first. Every subfamily name becomes
// "Bold", written over the old one, which is never shorter.
void renameStyle(QByteArray &font, const Table &table)
{
    if (table.record < 0 || table.length < name::records)
        return;
    const int count = u16(font, table.offset + name::count);
    char *data = font.data();
    const qsizetype strings = table.offset + u16(font, table.offset + name::stringOffset);
    constexpr std::string_view bold = "Bold";
    for (int i = 0; i < count; ++i) {
        const qsizetype record = table.offset + name::records + nameRecord::size * qsizetype(i);
        if (record + nameRecord::size > table.offset + table.length)
            return;
        const int platformId = u16(font, record + nameRecord::platformId);
        const int nameId = u16(font, record + nameRecord::nameId);
        const int length = u16(font, record + nameRecord::length);
        const qsizetype at = strings + u16(font, record + nameRecord::offset);
        if (nameId != name::subfamily && nameId != name::typographicSubfamily)
            continue;
        const bool wide = platformId == name::unicodePlatform || platformId == name::windowsPlatform;
        const qsizetype needed = qsizetype(bold.size()) * (wide ? uint16Size : 1);
        if (length < needed || at + needed > table.offset + table.length)
            continue;
        for (qsizetype c = 0; c < qsizetype(bold.size()); ++c) {
            if (wide) {
                put16(data, at + uint16Size * c, quint16(bold[c]));
            } else {
                data[at + c] = bold[c];
            }
        }
        put16(data, record + nameRecord::length, quint16(needed));
    }
}

} // namespace

QByteArray SyntheticBold::renamed(const QByteArray &face, const QString &family, const QString &style)
{
    const std::optional<Tables> tables = findTables(face);
    if (!tables || tables->name.record < 0)
        return {};
    // A new name table with Windows' names only, which Windows and FreeType
    // read first; the old one stays behind, unreferenced.
    QString postScript = family + u'-' + style;
    postScript.remove(u' ');
    const std::pair<int, QString> names[] = {
        {nameRecord::family, family},
        {name::subfamily, style},
        {nameRecord::fullName, family + u' ' + style},
        {nameRecord::postScriptName, postScript},
    };
    constexpr int count = int(std::size(names));
    QByteArray table;
    append16(table, 0); // format
    append16(table, count);
    append16(table, int(name::records + nameRecord::size * count));
    QByteArray strings;
    for (const auto &[id, text] : names) {
        append16(table, name::windowsPlatform);
        append16(table, nameRecord::windowsUnicode);
        append16(table, nameRecord::usEnglish);
        append16(table, id);
        append16(table, int(text.size() * uint16Size));
        append16(table, int(strings.size()));
        for (const QChar c : text)
            append16(strings, c.unicode());
    }
    table += strings;

    QByteArray font = face;
    while (font.size() % tableAlignment != 0)
        font.append('\0');
    const qsizetype at = font.size();
    font += table;
    put32(font.data(), tables->name.record + record::offset, quint32(at));
    put32(font.data(), tables->name.record + record::length, quint32(table.size()));
    return font;
}

int SyntheticBold::growth(int unitsPerEm, qreal scale)
{
    return int(std::lround(unitsPerEm / 24.0 / (scale > 0 ? scale : 1.0)));
}

QByteArray SyntheticBold::fromRegular(const QByteArray &regular, qreal scale)
{
    const std::optional<Tables> tables = findTables(regular);
    if (!tables)
        return {};
    const Tables &t = *tables;
    const std::optional<QVarLengthArray<qsizetype, 1024>> offsets = glyphOffsets(regular, t);
    if (!offsets)
        return {};
    QByteArray font;
    font.reserve(regular.size() + t.glyf.length + 4096); // room for a new glyf
    font.append(regular);
    char *data = font.data();

    // Each glyph with ink is wider by what thickening adds to its right.
    const int growth = SyntheticBold::growth(u16(font, t.head.offset + head::unitsPerEm), scale);
    const int glyphs = int(offsets->size()) - 1;
    const int metrics = qMin<int>(u16(font, t.hhea.offset + hhea::numberOfHMetrics), glyphs);
    if (t.hmtx.length < hmtx::longMetricSize * qsizetype(metrics))
        return {};
    int widest = 0;
    for (int i = 0; i < metrics; ++i) {
        const qsizetype at = t.hmtx.offset + hmtx::longMetricSize * i + hmtx::advanceWidth;
        int advance = u16(font, at);
        if (advance > 0 && (*offsets)[i + 1] > (*offsets)[i])
            advance = qMin(advance + growth, 0xffff);
        put16(data, at, quint16(advance));
        widest = qMax(widest, advance);
    }
    put16(data, t.hhea.offset + hhea::advanceWidthMax, quint16(widest));
    const qsizetype average = t.os2.offset + os2::xAvgCharWidth;
    put16(data, average, quint16(s16(font, average) + growth));

    // Below bold, and flagged neither bold nor regular, so that Qt thickens it.
    put16(data, t.os2.offset + os2::usWeightClass, quint16(weightClass));
    const qsizetype selection = t.os2.offset + os2::fsSelection;
    put16(data, selection, u16(font, selection) & ~quint16(os2::fsSelectionBold | os2::fsSelectionRegular));
    const qsizetype style = t.head.offset + head::macStyle;
    put16(data, style, u16(font, style) & ~quint16(head::macStyleBold));
    renameStyle(font, t.name);

    if (!rewindGlyphs(font, t, *offsets))
        return {};
    return font;
}

} // namespace platform
