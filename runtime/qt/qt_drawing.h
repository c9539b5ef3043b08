// The client area of a window on screen: the widget its controls are
// children of, which paints the shapes the model keeps (Window::drawings)
// over its background and so beneath every control.
//
// Invariants: shapes are painted in the order drawn, at the pixels the
// model gives (dialog units converted with the window font, as controls
// are placed), without smoothing, so a box or line drawn to the pixel
// covers exactly those pixels.
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

#include "runtime/system/clipboard.h"

namespace tevo {

class QtWindow;

class ClientArea : public QWidget {
public:
    ClientArea(const QtWindow &window, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    const QtWindow &window_;
};

// A widget's picture as the clipboard holds it.
ClipboardImage clipboardImage(const QImage &image);
QImage qtImage(const ClipboardImage &image);

} // namespace tevo
