// Report text measured with the real fonts (Qt's font metrics), for pages
// that are printed or shown: "Arial" is measured as the face it prints in.
//
// Fonts are sized in pixels of one thousandth of an inch, so a measure does
// not depend on any screen's resolution and the renderers draw with the same
// fonts (qtReportFont). Needs a QGuiApplication.
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <vector>

#include "runtime/reports/measure.h"

namespace tevo {

// The Qt font a report font prints in, in units of 1/1000 inch.
QFont qtReportFont(const ReportFont &font);

class QtReportMeasurer : public ReportMeasurer {
public:
    QtReportMeasurer();
    ~QtReportMeasurer() override;
    int width(std::string_view text, const ReportFont &font) const override;
    int lineHeight(const ReportFont &font) const override;

private:
    const QFontMetricsF &metrics(const ReportFont &font) const;

    struct Entry {
        ReportFont font;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    mutable std::vector<Entry> cache_;
};

} // namespace tevo
