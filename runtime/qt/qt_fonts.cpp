// Face mapping, QFont and QColor from the model's fonts and colours, and the
// measurer over Qt's font metrics.
#include "runtime/qt/qt_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <array>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Translates the model's fonts and colours into Qt's and measures text with the result. A face is
// looked up in a fixed table that gives a substitute family and a style hint; a face outside the
// table is requested by its own name. The measurer builds its fonts through the same conversion,
// so its figures match the fonts made for display. Average width and height are cached under a
// lock, while text widths are computed on every call.
struct FaceMapping {
    const char *face;     // as windows name it, compared without regard to case
    const char *family;   // the Debian face standing for it
    QFont::StyleHint hint;
};

constexpr std::array kFaces{
    FaceMapping{"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    FaceMapping{"Microsoft Sans Serif", "Liberation Sans", QFont::SansSerif},
    FaceMapping{"Arial", "Liberation Sans", QFont::SansSerif},
    FaceMapping{"Helvetica", "Liberation Sans", QFont::SansSerif},
    FaceMapping{"Tahoma", "DejaVu Sans", QFont::SansSerif},
    FaceMapping{"Verdana", "DejaVu Sans", QFont::SansSerif},
    FaceMapping{"Arial Narrow", "Liberation Sans Narrow", QFont::SansSerif},
    FaceMapping{"Times New Roman", "Liberation Serif", QFont::Serif},
    FaceMapping{"MS Serif", "Liberation Serif", QFont::Serif},
    FaceMapping{"Courier New", "Liberation Mono", QFont::Monospace},
    FaceMapping{"Courier", "Liberation Mono", QFont::Monospace},
    FaceMapping{"Lucida Console", "DejaVu Sans Mono", QFont::Monospace},
};

// The result points into the constant table and so stays valid; nullptr means the face has no
// substitute.
const FaceMapping *mappingOf(const std::string &face)
{
    const std::string_view clipped = CLIP(face);
    for (const FaceMapping &m : kFaces)
        if (equalsNoCase(clipped, m.face))
            return &m;
    return nullptr;
}

constexpr int kItalic = 4096;
constexpr int kUnderline = 8192;

} // namespace

QString qtFamily(const std::string &face)
{
    if (const FaceMapping *m = mappingOf(face))
        return QString::fromLatin1(m->family);
    return QString::fromLatin1(std::string(CLIP(face)));
}

QFont qtFont(const Font &font)
{
    const FaceMapping *m = mappingOf(font.face);
    QString family = qtFamily(font.face);
    // A fixed-pitch face ("Courier New") stays fixed-pitch on a machine
    // without its stand-in: the desktop's own fixed-pitch font.
    if (m && m->hint == QFont::Monospace && !QFontDatabase::hasFamily(family))
        family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont f(family);
    f.setStyleHint(m ? m->hint : QFont::AnyStyle);
    if (m && m->hint == QFont::Monospace)
        f.setFixedPitch(true);
    // A size of zero or less falls back to 8 points.
    f.setPointSize(font.size > 0 ? font.size : 8);
    // Underline is a multiple of kItalic, so the remainder drops both flags: 12988 leaves 700. A
    // remainder of zero means normal weight.
    const int weight = font.style % kItalic;
    f.setWeight(weight > 0 ? QFont::Weight(std::clamp(weight, 100, 900)) : QFont::Normal);
    f.setItalic((font.style & kItalic) != 0);
    f.setUnderline((font.style & kUnderline) != 0);
    return f;
}

// Zero is a real colour, black; only negative numbers mean none.
QColor qtColor(int color)
{
    if (color < 0)
        return {};
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QtMeasurer::Metrics QtMeasurer::metrics(const Font &font) const
{
    // The key keeps the case of the face, so "Arial" and "ARIAL" are measured separately although
    // they map to the same family.
    const auto key = std::make_tuple(std::string(CLIP(font.face)), font.size, font.style);
    // The lock is held while measuring too, so two threads asking for the same new font do not
    // both measure it.
    std::lock_guard guard(lock_);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    const QFontMetrics fm(qtFont(font));
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The mean over 52 letters in whole numbers, rounded to nearest: a total of 338 gives 338 / 26
    // = 13, then 14 / 2 = 7, while 337 gives 12, then 13 / 2 = 6.
    Metrics m{.average = (letters / 26 + 1) / 2, .height = fm.height()};
    cache_.emplace(key, m);
    return m;
}

int QtMeasurer::averageWidth(const Font &font) const { return metrics(font).average; }

int QtMeasurer::height(const Font &font) const { return metrics(font).height; }

int QtMeasurer::textWidth(const Font &font, std::string_view text) const
{
    return QFontMetrics(qtFont(font)).horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

} // namespace tevo
