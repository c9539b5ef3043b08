// Finding and loading the image files windows name.
#include "runtime/qt/qt_control_images.h"
#include "runtime/qt/qt_view_text.h"

#include <QFileInfo>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// The path of an existing file for name; empty when none.
QString findImage(const std::string &name)
{
    std::string_view clipped = CLIP(name);
    if (!clipped.empty() && clipped.front() == '~')
        clipped.remove_prefix(1);
    if (clipped.empty())
        return {};
    const std::string plain(clipped);
    for (const std::string &candidate : {plain, UPPER(plain), LOWER(plain)}) {
        const QString path = latin1(candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

QPixmap loadImage(const std::string &name)
{
    const QString path = findImage(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QIcon loadIcon(const std::string &name)
{
    const QString path = findImage(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

} // namespace tevo
