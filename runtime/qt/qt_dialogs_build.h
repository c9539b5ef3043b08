// The builders the Qt presenter picks by dialog kind, and the conversions
// they share at the Qt edge.
//
// A builder makes an unopened dialog for a request, parented to the owner
// window (or none), and a reader that turns the finished dialog into the
// service's answer. Readers run before the dialog is deleted.
#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "runtime/dialogs/dialogs.h"

class QDialog;
class QWidget;

namespace tevo::qtdialogs {

struct Built {
    QDialog *dialog = nullptr;
    std::function<DialogAnswer(int result)> read;
};

Built buildMessageBox(const DialogRequest &request, QWidget *owner);
Built buildFileDialog(const DialogRequest &request, QWidget *owner);
Built buildPrinterDialog(const DialogRequest &request, QWidget *owner);
Built buildFontDialog(const DialogRequest &request, QWidget *owner);
Built buildColourDialog(const DialogRequest &request, QWidget *owner);

QString fromLatin1(const std::string &text);
// nullopt when text holds a character Latin-1 cannot hold.
std::optional<std::string> toLatin1(const QString &text);
// colour = blue * 65536 + green * 256 + red; -1 gives an invalid QColor.
QColor toQColor(long colour);
long fromQColor(const QColor &colour);

// Tells the user, without waiting, that a chosen name cannot be used.
void refuseName(QWidget *owner, const QString &title, const QString &name);

} // namespace tevo::qtdialogs
