// Finding and loading the image files windows name, and the message icons
// they name by name.
#include "runtime/qt/qt_control_images.h"
#include "runtime/qt/qt_drawn_icons.h"
#include "runtime/qt/qt_view_text.h"

#include <QApplication>
#include <QStyle>

#include <array>
#include <optional>

#include "runtime/dialogs/message_box.h"
#include "runtime/system/image_files.h"

namespace tevo {

namespace {

QString findImage(const std::string &name)
{
    const std::string path = findImageFile(name);
    return path.empty() ? QString() : latin1(path);
}

// A message icon named as the message boxes name them ("stop", ...), in the
// style's own drawing; none for other names.
std::optional<QIcon> messageIcon(const std::string &name)
{
    const std::optional<MessageIcon> icon = iconNamed(name);
    if (!icon || *icon == MessageIcon::None)
        return std::nullopt;
    static constexpr std::array<QStyle::StandardPixmap, 6> kPixmaps{
        QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation};
    return QApplication::style()->standardIcon(kPixmaps[std::size_t(*icon)]);
}

constexpr int kMessageIconPixels = 32;

} // namespace

QPixmap loadImage(const std::string &name)
{
    if (const std::optional<QIcon> icon = messageIcon(name))
        return icon->pixmap(kMessageIconPixels, kMessageIconPixels);
    const QString path = findImage(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QIcon loadIcon(const std::string &name)
{
    if (const std::optional<QIcon> icon = messageIcon(name))
        return *icon;
    if (const QString path = findImage(name); !path.isEmpty())
        return QIcon(path);
    return drawnIcon(name).value_or(QIcon());
}

} // namespace tevo
