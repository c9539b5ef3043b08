// Images and icons named by windows: "LOGO.GIF", "OK.ICO", "~Tagged.ico".
//
// A name is looked for in the working directory as written; a name with a
// leading "~" (a program resource) is looked for there without the "~".
// Names are tried as written, then upper-cased and lower-cased, because
// definitions write them in any case and the file system tells case apart.
// The names of the message icons ("information", "question", "exclamation",
// "stop", "asterisk") show the style's message icons. An icon of the
// standard set ("OK.ICO", "ALTDOWN.ICO", ...) that no file gives is drawn
// by the view (qt_drawn_icons.h). Any other missing or unreadable image is
// an empty pixmap or icon: the control shows nothing, and nothing fails.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <string>

namespace tevo {

QPixmap loadImage(const std::string &name);
QIcon loadIcon(const std::string &name);

} // namespace tevo
