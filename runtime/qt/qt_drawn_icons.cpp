// The standard button icons as drawings (see qt_drawn_icons.h).
#include "runtime/qt/qt_drawn_icons.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <map>
#include <span>
#include <string>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Draws named button icons from a table of strokes and keeps each result for later calls. A
// request is reduced to a bare capital name, looked up among the icons already drawn, then in the
// table; a match is painted stroke by stroke and stored, and an unknown name gives an empty
// result. Strokes are painted in table order, so later ones cover earlier ones. Coordinates are in
// grid units, which the painter scales up to pixels.
enum class Shape : std::uint8_t { Line, Fill, Ring, Glyph };

// One stroke on the 16 x 16 grid: a polyline or a filled polygon of
// `count` points, a ring (centre and radius in the first three numbers), or
// a glyph centred on the grid.
struct Stroke {
    // The shape decides how the numbers are read: Line and Fill use count pairs, Ring uses three
    // numbers and ignores count, and Glyph uses only the character.
    Shape shape;
    int count;
    // Consecutive x, y pairs, with room for five points at most; a larger count would make
    // points() read past the end.
    std::array<int, 10> at;
    unsigned rgb;
    char glyph = 0;
};

constexpr unsigned kInk = 0x303030, kGreen = 0x1a7f1a, kRed = 0xc0392b, kBlue = 0x1f4e9c, kGrey = 0x6b6b6b;

struct DrawnIcon {
    std::string_view name;
    std::array<Stroke, 4> strokes;
    // How many of the four strokes are in use; draw() ignores the rest, which are only
    // zero-filled.
    int count;
};

// clang-format off
const DrawnIcon kIcons[] = {
    // A pick list drops down: an arrow over a bar.
    {"ALTDOWN", {{{Shape::Fill, 3, {3, 5, 13, 5, 8, 10}, kInk},
                  {Shape::Line, 2, {3, 13, 13, 13}, kInk}}}, 2},
    {"MOVEDOWN", {{{Shape::Fill, 3, {3, 5, 13, 5, 8, 12}, kBlue}}}, 1},
    {"MOVEUP", {{{Shape::Fill, 3, {3, 11, 13, 11, 8, 4}, kBlue}}}, 1},
    {"OK", {{{Shape::Line, 3, {3, 8, 6, 12, 13, 3}, kGreen}}}, 1},
    {"CANCEL", {{{Shape::Line, 2, {4, 4, 12, 12}, kRed}, {Shape::Line, 2, {12, 4, 4, 12}, kRed}}}, 2},
    {"DELETE", {{{Shape::Line, 2, {3, 4, 13, 4}, kGrey},
                 {Shape::Fill, 4, {4, 6, 12, 6, 11, 14, 5, 14}, kGrey},
                 {Shape::Line, 2, {6, 2, 10, 2}, kGrey}}}, 3},
    {"INSERT", {{{Shape::Line, 2, {8, 3, 8, 13}, kGreen}, {Shape::Line, 2, {3, 8, 13, 8}, kGreen}}}, 2},
    {"EDIT", {{{Shape::Fill, 5, {3, 13, 4, 10, 11, 3, 13, 5, 6, 12}, kBlue}}}, 1},
    {"SEARCH", {{{Shape::Ring, 0, {6, 6, 4}, kInk}, {Shape::Line, 2, {9, 9, 14, 14}, kInk}}}, 2},
    {"HELP", {{{Shape::Glyph, 0, {}, kBlue, '?'}}}, 1},
    {"PRINT", {{{Shape::Line, 5, {2, 7, 14, 7, 14, 12, 2, 12, 2, 7}, kInk},
                {Shape::Line, 4, {5, 7, 5, 2, 11, 2, 11, 7}, kInk},
                {Shape::Fill, 4, {5, 10, 11, 10, 11, 14, 5, 14}, kGrey}}}, 3},
    // Leaving: a door and an arrow out of it.
    {"CLOSE", {{{Shape::Line, 4, {9, 2, 3, 2, 3, 14, 9, 14}, kInk},
                {Shape::Line, 2, {6, 8, 12, 8}, kRed},
                {Shape::Fill, 3, {11, 5, 14, 8, 11, 11}, kRed}}}, 3},
    {"EXIT", {{{Shape::Line, 4, {9, 2, 3, 2, 3, 14, 9, 14}, kInk},
               {Shape::Line, 2, {6, 8, 12, 8}, kRed},
               {Shape::Fill, 3, {11, 5, 14, 8, 11, 11}, kRed}}}, 3},
    {"SELECT", {{{Shape::Line, 2, {2, 8, 11, 8}, kGreen}, {Shape::Fill, 3, {9, 4, 14, 8, 9, 12}, kGreen}}}, 2},
    {"CALENDAR", {{{Shape::Line, 5, {2, 3, 14, 3, 14, 14, 2, 14, 2, 3}, kInk},
                   {Shape::Line, 2, {2, 6, 14, 6}, kInk},
                   {Shape::Fill, 4, {4, 8, 7, 8, 7, 11, 4, 11}, kRed}}}, 3},
};
// clang-format on

constexpr int kGrid = 16, kScale = 2;

// Pairs up the first 2 * count numbers: 3, 8, 6, 12, 13, 3 with a count of 3 becomes (3,8),
// (6,12), (13,3). A polyline is not closed by Qt, so an outline such as the calendar's repeats its
// first point at the end.
QPolygonF points(const Stroke &s)
{
    QPolygonF p;
    for (int i = 0; i < s.count; ++i)
        p << QPointF(s.at[std::size_t(2 * i)], s.at[std::size_t(2 * i + 1)]);
    return p;
}

QIcon draw(const DrawnIcon &icon)
{
    QPixmap pixmap(kGrid * kScale, kGrid * kScale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in grid units: the 32 x 32 pixmap is addressed as 16 x 16, and
    // the pen width of 1.6 comes out as 3.2 pixels.
    painter.scale(kScale, kScale);
    for (const Stroke &s : std::span(icon.strokes).first(std::size_t(icon.count))) {
        const QColor colour{QRgb(s.rgb)};
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Each stroke starts without a brush, so a ring drawn after a filled shape stays hollow.
        painter.setBrush(Qt::NoBrush);
        switch (s.shape) {
        case Shape::Line:
            painter.drawPolyline(points(s));
            break;
        case Shape::Fill:
            // The pen still draws the outline, so a filled shape reaches 0.8 of a unit beyond its
            // corner points.
            painter.setBrush(colour);
            painter.drawPolygon(points(s));
            break;
        case Shape::Ring:
            painter.drawEllipse(QPointF(s.at[0], s.at[1]), s.at[2], s.at[2]);
            break;
        case Shape::Glyph: {
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(14);
            painter.setFont(font);
            painter.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QString(QChar(s.glyph)));
            break;
        }
        }
    }
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

// The name without its ".ICO" ending or a leading "~", in capitals.
std::string bareName(std::string_view name)
{
    if (!name.empty() && name.front() == '~')
        name.remove_prefix(1);
    std::string upper = UPPER(name);
    // The length test leaves a name that is nothing but the ending as it is, so the result does
    // not become empty. "~ok.ico" becomes "OK".
    if (upper.size() > 4 && upper.ends_with(".ICO"))
        upper.resize(upper.size() - 4);
    return upper;
}

} // namespace

std::optional<QIcon> drawnIcon(std::string_view name)
{
    const std::string bare = bareName(name);
    // Keyed by the bare name, so "ok.ico", "~OK" and "OK" share one entry.
    static std::map<std::string, QIcon, std::less<>> drawn;
    if (const auto kept = drawn.find(bare); kept != drawn.end())
        return kept->second;
    for (const DrawnIcon &icon : kIcons)
        if (icon.name == bare)
            return drawn.emplace(bare, draw(icon)).first->second;
    // A miss is not remembered; asking again searches the table again.
    return std::nullopt;
}

} // namespace tevo
