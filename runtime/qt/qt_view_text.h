// Text between the model and Qt: the model's text is Latin-1, one byte a
// character; Qt's is Unicode. These are the only conversions the view
// makes, so a character outside Latin-1 never reaches the model (widgets
// refuse it at entry; toLatin1 would turn one into '?').
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tevo {

inline QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
inline std::string bytes(const QString &s) { return s.toLatin1().toStdString(); }

} // namespace tevo
