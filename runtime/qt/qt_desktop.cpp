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

bool QtDesktopService::openUrl(const std::string &url)
{
    // Strict parsing: a URL that is not well-formed is refused rather
    // than guessed at and handed on.
    QUrl u(QString::fromLatin1(url.data(), qsizetype(url.size())), QUrl::StrictMode);
    return u.isValid() && !u.scheme().isEmpty() && QDesktopServices::openUrl(u);
}

} // namespace tevo
