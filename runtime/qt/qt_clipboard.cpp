// QClipboard behind the clipboard service (qt_clipboard.h).
#include "runtime/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "runtime/qt/qt_drawing.h"

namespace tevo {

std::string QtClipboard::text() const
{
    // A character Latin-1 cannot hold reads as "?", never as another letter.
    return QGuiApplication::clipboard()->text().toLatin1().toStdString();
}

void QtClipboard::setText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

std::optional<ClipboardImage> QtClipboard::image() const
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return std::nullopt;
    return clipboardImage(image);
}

void QtClipboard::setImage(const ClipboardImage &image)
{
    // A window that could not be grabbed still replaces what the clipboard
    // held: a paste must never bring back an older picture or text as if
    // it were this window.
    const QImage picture = qtImage(image);
    if (picture.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setImage(picture);
}

} // namespace tevo
