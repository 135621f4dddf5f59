/*
 * Makes the data of a regular TrueType font into that of a face for Qt to thicken into a bold:
 * wider advances, a changed weight and style name, and contours all wound one way.
 * SyntheticBold::fromRegular() drives it. It first checks the table directory and the glyph
 * offsets, then edits a copy of the font in place, and last appends a new glyf table if some glyph
 * had to change. The helpers share the table positions found in the source font, which hold for
 * the copy as long as nothing in it moves. A font that fails a check gives an empty array rather
 * than a half-changed font.
 */
#include "platform/syntheticbold.h"

#include <QList>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

// Font files are big-endian: the bytes 0x01 0xF4 read as 500. The casts to quint8 matter because
// char may be signed, and a byte from 0x80 up would otherwise spread its sign over the high bits.
// Callers check the range first; nothing is checked here.
quint16 u16(const QByteArray &data, qsizetype at)
{
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

// The high half is widened before the shift, as a quint16 would be promoted to int and shifted
// into its sign bit.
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

// Keeps the low 16 bits, so a negative delta comes out in two's complement: -300 is written as
// 0xFE 0xD4.
void append16(QByteArray &data, int value)
{
    data.append(char((value >> 8) & 0xff));
    data.append(char(value & 0xff));
}

// A record of -1 means that the font has no such table; the offset counts from the start of the
// font.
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
    if (font.size() < 12)
        return {};
    Tables t;
    const int count = u16(font, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size())
            return {};
        const Table table{record, qsizetype(u32(font, record + 8)), qsizetype(u32(font, record + 12))};
        // Checked for every table, used or not, so one bad entry rejects the font. The first test
        // keeps the subtraction in the second from going below zero.
        if (table.offset > font.size() || table.length > font.size() - table.offset)
            return {};
        const QByteArrayView tag(font.constData() + record, 4);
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
    // The lengths cover the fixed fields read later without further checks, such as the offset
    // format at 50 in head. The lengths of loca and hmtx depend on the glyph count and are checked
    // where they are read; name may be missing.
    if (t.head.length < 54 || t.hhea.length < 36 || t.maxp.length < 6 || t.os2.length < 64 || t.glyf.record < 0
        || t.loca.record < 0 || t.hmtx.record < 0)
        return {};
    return t;
}

// Where each glyph lies in the glyf table: numGlyphs + 1 offsets.
std::optional<QVarLengthArray<qsizetype, 1024>> glyphOffsets(const QByteArray &font, const Tables &t)
{
    const int glyphs = u16(font, t.maxp.offset + 4);
    const bool longOffsets = s16(font, t.head.offset + 50) != 0;
    // There is one offset more than there are glyphs, so that the last glyph has an end too.
    if (t.loca.length < (qsizetype(glyphs) + 1) * (longOffsets ? 4 : 2))
        return {};
    QVarLengthArray<qsizetype, 1024> offsets(glyphs + 1);
    for (int i = 0; i <= glyphs; ++i) {
        // The short form stores half the offset: a stored 150 means byte 300.
        offsets[i] = longOffsets ? qsizetype(u32(font, t.loca.offset + 4 * i))
                                 : 2 * qsizetype(u16(font, t.loca.offset + 2 * i));
        // Offsets that never fall and stay within glyf let later code slice any glyph from its own
        // offset to the next one unchecked. Two equal offsets are an empty glyph, such as a space.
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
    if (end - at < 12)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    const int contours = s16(font, at);
    // A negative count marks a composite glyph, built from other glyphs; it has no points of its
    // own to rewind.
    if (contours <= 0)
        return false;
    qsizetype p = at + 10;
    if (end - p < 2 * qsizetype(contours) + 2)
        return false;
    ends.resize(contours);
    for (int i = 0; i < contours; ++i, p += 2) {
        ends[i] = u16(font, p);
        // Strictly rising end points give each contour at least one point and make the last one
        // the highest point number.
        if (i > 0 && ends[i] <= ends[i - 1])
            return false;
    }
    const int count = ends[contours - 1] + 1;
    // This may land past the end in a broken glyph; the flag loop tests p before it reads.
    p += 2 + u16(font, p); // past the instructions
    points.resize(count);
    QVarLengthArray<quint8, 256> flags(count);
    for (int i = 0; i < count;) {
        if (p >= end)
            return false;
        const quint8 f = data[p++];
        int times = 1;
        // The byte after a repeated flag counts the extra copies: 3 there covers four points in
        // all. A run longer than the points left is cut off.
        if (f & repeat) {
            if (p >= end)
                return false;
            times += data[p++];
        }
        for (; times > 0 && i < count; --times)
            flags[i++] = f;
    }
    // All x deltas are stored before the first y delta, so the same loop runs once for each axis.
    for (const bool x : {true, false}) {
        const quint8 shortBit = x ? xShort : yShort;
        const quint8 sameOrPositive = x ? xSameOrPositive : ySameOrPositive;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const quint8 f = flags[i];
            // A short delta is one byte of magnitude, with the other bit as its sign. Without the
            // short bit, the other bit set means an unchanged coordinate with no bytes stored, and
            // clear means a signed 16-bit delta.
            if (f & shortBit) {
                if (p >= end)
                    return false;
                value += (f & sameOrPositive) ? data[p] : -data[p];
                ++p;
            } else if (!(f & sameOrPositive)) {
                if (end - p < 2)
                    return false;
                value += qint16((data[p] << 8) | data[p + 1]);
                p += 2;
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
    // The shoelace sum over the points, with off-curve ones taken as plain corners. The unit
    // square (0,0), (1,0), (1,1), (0,1) gives 2.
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
        // Counts the edges crossed by a ray to the right; an odd number means inside. An edge
        // counts only if its ends lie on different sides of the ray's height, which also keeps
        // horizontal edges out of the division.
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
    for (int c = 0, first = 0; c < contours; first = ends[c++] + 1) {
        const int count = ends[c] + 1 - first;
        // How many other contours hold this one's first point: 0 for the outside of an «o», 1 for
        // its hole, 2 for an island in the hole. Even depths are outer contours.
        int depth = 0;
        for (int o = 0, oFirst = 0; o < contours; oFirst = ends[o++] + 1) {
            if (o != c && inside(points[first], points.data() + oFirst, ends[o] + 1 - oFirst))
                ++depth;
        }
        const qint64 area = doubleArea(points.data() + first, count);
        // A negative area is clockwise, which is right at even depths only. A hole at depth 1 with
        // area -80 is therefore reversed. A contour without area has no direction and stays.
        reverse[c] = area != 0 && (area < 0) != (depth % 2 == 0);
        any = any || reverse[c];
    }
    if (!any)
        return {};

    // The header and the end points can be copied, since reversing keeps each contour's points in
    // number and extent.
    QByteArray glyph = font.mid(at, 10 + 2 * contours);
    append16(glyph, 0); // no instructions
    QByteArray flags, xs, ys;
    flags.reserve(points.size());
    xs.reserve(2 * points.size());
    ys.reserve(2 * points.size());
    // Deltas run on from one contour to the next, so this is reset for the glyph only, not for
    // each contour.
    Point previous{0, 0, false};
    const auto add = [&](const Point &point) {
        quint8 f = point.onCurve ? onCurve : 0;
        const auto coordinate = [&f](QByteArray &out, int delta, quint8 shortBit, quint8 sameOrPositive) {
            // The inverse of decode(): 0 takes no byte, -5 the single byte 5 with the sign bit
            // clear, 300 two bytes. Both calls add their bits to f before it is stored.
            if (delta == 0) {
                f |= sameOrPositive;
            } else if (std::abs(delta) < 256) {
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
        // With points 4 to 7, the reversed order is 4, 7, 6, 5.
        for (int i = 1; i <= ends[c] - first; ++i)
            add(points[reverse[c] ? ends[c] + 1 - i : first + i]);
    }
    glyph += flags + xs + ys;
    if (glyph.size() % 2)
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

    QByteArray glyf;
    glyf.reserve(t.glyf.length + 64 * rewritten.size());
    QVarLengthArray<qsizetype, 1024> moved(offsets.size());
    int next = 0; // the first glyph not yet in the new table
    const auto copyUpTo = [&](int end) {
        // Glyphs copied in one run all move by the same distance. With offsets 0, 100, 200, 260,
        // 300 and glyph 2 rewritten in 48 bytes, glyph 3 moves by 248 - 260 = -12 and the table
        // ends at 288.
        const qsizetype shift = glyf.size() - offsets[next];
        glyf.append(font.constData() + t.glyf.offset + offsets[next], offsets[end] - offsets[next]);
        for (; next < end; ++next)
            moved[next] = offsets[next] + shift;
    };
    // The list is in rising glyph order, which copyUpTo() relies on.
    for (const auto &[index, glyph] : std::as_const(rewritten)) {
        copyUpTo(index);
        moved[index] = glyf.size();
        glyf += glyph;
        next = index + 1;
    }
    copyUpTo(glyphs);
    moved[glyphs] = glyf.size();

    const bool longOffsets = s16(font, t.head.offset + 50) != 0;
    // The short loca form cannot point past 2 * 65535 bytes, and its format is kept.
    if (!longOffsets && glyf.size() > 2 * 0xffff)
        return false;
    const qsizetype end = font.size();
    // A font of 1001 bytes gets 3 bytes of padding, one of 1004 none.
    const qsizetype at = end + (4 - end % 4) % 4; // tables start on 4 bytes
    font.resize(at + glyf.size());
    // Taken after the resize, which may move the buffer.
    char *data = font.data();
    std::memset(data + end, 0, size_t(at - end));
    for (int i = 0; i <= glyphs; ++i) {
        if (longOffsets)
            put32(data, t.loca.offset + 4 * i, quint32(moved[i]));
        else
            put16(data, t.loca.offset + 2 * i, quint16(moved[i] / 2));
    }
    // Only the directory entry is redirected; the old glyf bytes stay in the font, unused.
    put32(data, t.glyf.record + 8, quint32(at));
    put32(data, t.glyf.record + 12, quint32(glyf.size()));
    std::memcpy(data + at, glyf.constData(), size_t(glyf.size()));
    return true;
}

// Qt files the faces of a family under their style names: a second
// "Regular" would be taken for the first. Every subfamily name becomes
// "Bold", written over the old one, which is never shorter.
void renameStyle(QByteArray &font, const Table &name)
{
    if (name.record < 0 || name.length < 6)
        return;
    const int count = u16(font, name.offset + 2);
    char *data = font.data();
    const qsizetype strings = name.offset + u16(font, name.offset + 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = name.offset + 6 + 12 * qsizetype(i);
        if (record + 12 > name.offset + name.length)
            return;
        const int platformId = u16(font, record);
        const int nameId = u16(font, record + 6);
        const int length = u16(font, record + 8);
        const qsizetype at = strings + u16(font, record + 10);
        // 2 is the subfamily name and 17 the typographic subfamily name.
        if (nameId != 2 && nameId != 17)
            continue;
        // The Unicode and Windows platforms store two bytes a character, the others are written
        // with one.
        const bool wide = platformId == 0 || platformId == 3;
        const int needed = wide ? 8 : 4;
        // A name without room for the new text, or running past the table, is left as it was.
        if (length < needed || at + needed > name.offset + name.length)
            continue;
        for (int c = 0; c < 4; ++c) {
            if (wide) {
                put16(data, at + 2 * c, quint16("Bold"[c]));
            } else {
                data[at + c] = "Bold"[c];
            }
        }
        put16(data, record + 8, quint16(needed));
    }
}

} // namespace

int SyntheticBold::growth(int unitsPerEm, qreal scale)
{
    // At 2048 units per em this is 85 at scale 1 and 43 at scale 2. A scale of zero or less counts
    // as 1.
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
    const int growth = SyntheticBold::growth(u16(font, t.head.offset + 18), scale);
    const int glyphs = int(offsets->size()) - 1;
    // Glyphs beyond this count share the last advance, so there may be fewer records than glyphs.
    // The limit keeps the offsets lookup below in range.
    const int metrics = qMin<int>(u16(font, t.hhea.offset + 34), glyphs);
    if (t.hmtx.length < 4 * qsizetype(metrics))
        return {};
    int widest = 0;
    for (int i = 0; i < metrics; ++i) {
        const qsizetype at = t.hmtx.offset + 4 * i;
        int advance = u16(font, at);
        // Glyphs without an outline, such as spaces, and those with zero advance, such as
        // combining marks, keep their width.
        if (advance > 0 && (*offsets)[i + 1] > (*offsets)[i])
            advance = qMin(advance + growth, 0xffff);
        put16(data, at, quint16(advance));
        widest = qMax(widest, advance);
    }
    put16(data, t.hhea.offset + 10, quint16(widest));
    put16(data, t.os2.offset + 2, quint16(s16(font, t.os2.offset + 2) + growth)); // xAvgCharWidth

    // Below bold, and flagged neither bold nor regular, so that Qt thickens it.
    put16(data, t.os2.offset + 4, quint16(weightClass));
    put16(data, t.os2.offset + 62, u16(font, t.os2.offset + 62) & ~quint16(0x20 | 0x40));
    put16(data, t.head.offset + 44, u16(font, t.head.offset + 44) & ~quint16(0x01));
    renameStyle(font, t.name);

    // Must come last: it may move the buffer that data points into, and afterwards t.glyf and the
    // offsets no longer describe the font.
    if (!rewindGlyphs(font, t, *offsets))
        return {};
    return font;
}

} // namespace platform
