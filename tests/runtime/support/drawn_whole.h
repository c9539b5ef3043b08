// What a user sees of an open window through the Qt view, checked: every
// control that shows lies inside the window's client area, no sibling
// covers it where its middle is (a control that holds others aside), and
// its text, mnemonic marks taken out, fits its widget in the font it is
// drawn in (a turned text along its height); no raw "&" is left where a
// mnemonic belongs. Each fault is a line naming the control; none when the
// window reads whole.
//
// A screen of a given size for the offscreen platform: a test program that
// includes offscreenScreen() before its QApplication is made (at static
// initialisation) draws on that screen instead of the platform's 800 x 600.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/qt/qt_turned_label.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/windows/window.h"

namespace tevo::testing {

// Sets the offscreen platform's screen to width x height (96 dots an inch)
// unless another platform was asked for; answers true when it did.
inline bool offscreenScreen(int width, int height)
{
    const char *asked = std::getenv("QT_QPA_PLATFORM");
    if (asked && std::string(asked) != "offscreen")
        return false;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tevo-screen-" + std::to_string(width) + "x" + std::to_string(height) + ".json");
    std::ofstream(file) << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
                        << ", \"height\": " << height << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                        << "\"dpr\": 1}]}";
    const std::string platform = "offscreen:configfile=" + file.string();
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return true;
}

// The text as drawn: "&&" one "&", a single "&" marking the next letter
// gone; `raw` is set when a "&" ends the text (nothing to mark).
inline QString shownText(const QString &text, bool &raw)
{
    QString out;
    raw = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        } else if (i + 1 == text.size()) {
            raw = true;
        }
    }
    return out;
}

inline std::vector<std::string> drawnFaults(QtView &view, const Window &w)
{
    std::vector<std::string> faults;
    QtWindow *qw = view.window(w.id());
    if (!qw)
        return {"the window is not on screen"};
    QWidget *client = qw->client() ? qw->client() : qw->host();
    const QRect area = client->rect();
    for (int feq : w.controls()) {
        QWidget *widget = qw->widget(feq);
        if (!widget || !widget->isVisibleTo(qw->host()) || widget->isWindow())
            continue;
        const std::string name = w.at(feq).label.empty() ? std::to_string(feq) : w.at(feq).label;
        const QRect at(widget->mapTo(client, QPoint(0, 0)), widget->size());
        if (!area.contains(at))
            faults.push_back(name + ": outside the window");
        // Covered: what lies at its middle is neither itself nor its own (a
        // sheet, tab, group or option box holds controls there).
        const ControlType type = w.at(feq).type;
        const bool holder = type == ControlType::Sheet || type == ControlType::Tab || type == ControlType::Group ||
                            type == ControlType::Option;
        if (QWidget *top = client->childAt(at.center());
            !holder && top && top != widget && !widget->isAncestorOf(top))
            faults.push_back(name + ": covered by another control");
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else
            continue;
        bool raw = false;
        const QString shown = shownText(text, raw);
        if (raw)
            faults.push_back(name + ": a raw \"&\" in \"" + text.toStdString() + "\"");
        const int needed = QFontMetrics(widget->font()).horizontalAdvance(shown);
        const auto *turned = dynamic_cast<TurnedLabel *>(widget);
        const bool upright = turned && (turned->angle() == 900 || turned->angle() == 2700);
        const int room = upright ? widget->height() : widget->contentsRect().width();
        // A button's frame takes a few pixels each side of its text.
        const int padding = qobject_cast<QAbstractButton *>(widget) ? 8 : 0;
        if (needed + padding > room)
            faults.push_back(name + ": \"" + shown.toStdString() + "\" needs " + std::to_string(needed + padding) +
                             " pixels, has " + std::to_string(room));
    }
    return faults;
}

} // namespace tevo::testing
