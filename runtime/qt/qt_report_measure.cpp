// Qt fonts of report text and their metrics.
#include "runtime/qt/qt_report_measure.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "runtime/reports/fonts.h"

namespace tevo {

QFont qtReportFont(const ReportFont &f)
{
    QFont font(QString::fromLatin1(installedFace(f.face)));
    // Sizes are in points, 72 to the inch: 10 becomes 138.9, so 139 units. The floor of 1 is there
    // because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, int(std::lround(f.size * 1000.0 / 72.0))));
    // A weight of 0 stands for none given and becomes 400, the normal weight.
    font.setWeight(QFont::Weight(std::clamp(f.weight() == 0 ? 400 : f.weight(), 100, 900)));
    font.setItalic(f.italic());
    font.setUnderline(f.underline());
    // Unhinted outlines measure the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QtReportMeasurer::QtReportMeasurer() = default;
QtReportMeasurer::~QtReportMeasurer() = default;

// Colour is left out of the comparison since it doesn't alter a measure. Each entry holds its
// metrics by pointer, so a returned reference survives the vector's growth.
const QFontMetricsF &QtReportMeasurer::metrics(const ReportFont &font) const
{
    for (const Entry &e : cache_)
        if (e.font.face == font.face && e.font.size == font.size && e.font.style == font.style)
            return *e.metrics;
    cache_.push_back(Entry{font, std::make_unique<QFontMetricsF>(qtReportFont(font))});
    return *cache_.back().metrics;
}

int QtReportMeasurer::width(std::string_view text, const ReportFont &font) const
{
    const QString s = QString::fromLatin1(text.data(), qsizetype(text.size()));
    // Rounded up, so the whole units reported are never less than the text's advance.
    return int(std::ceil(metrics(font).horizontalAdvance(s)));
}

int QtReportMeasurer::lineHeight(const ReportFont &font) const
{
    return int(std::ceil(metrics(font).height()));
}

} // namespace tevo
