// QDesktopServices behind the desktop service (qt_desktop.h).
#include "runtime/qt/qt_desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace tevo {

bool QtDesktopService::open(const std::string &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

} // namespace tevo
