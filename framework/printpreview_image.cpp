// Page images for the preview window, drawn by the runtime's page renderer
// when a graphical session exists.
#include <QGuiApplication>

#include "framework/printpreview.h"
#include "runtime/qt/qt_report_render.h"

namespace tevo {

std::string previewPageImage(const PageModel &pages, int index, int zoom, const std::string &folder)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || folder.empty())
        return {};
    const QImage image = renderPageImage(pages, index, 96.0 * zoom / 100.0);
    const std::string path = folder + "/page-" + std::to_string(index + 1) + "-" + std::to_string(zoom) + ".png";
    return !image.isNull() && image.save(QString::fromStdString(path)) ? path : std::string();
}

} // namespace tevo
