// The check of a window as the Qt view draws it: for each control that
// shows, it lies inside the client area, nothing of the window lies over
// its centre, its text fits the room the style leaves it in the font it is
// drawn in (that font the face it stands for, not a fallback), no raw "&"
// shows where an access key belongs, no internal key name stands for a
// caption; and Tab, pressed from the first control, moves on at each press
// and reaches every control that takes input. checkEveryPage shows each tab
// of each sheet in turn.
//
// Faults are plain records ("what" one of the kFault* words), so a caller
// can hold a list of deliberate exceptions against them.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_view_text.h"
#include "runtime/qt/qt_window.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/window.h"

namespace tevo::testing {

inline constexpr const char *kFaultOutside = "outside its window";
inline constexpr const char *kFaultCovered = "covered";
inline constexpr const char *kFaultCut = "text cut";
inline constexpr const char *kFaultAmpersand = "raw &";
inline constexpr const char *kFaultKeyName = "key name shown";
inline constexpr const char *kFaultFont = "fallback font";
inline constexpr const char *kFaultTabOrder = "not reached by Tab";
inline constexpr const char *kFaultTabKept = "keeps Tab";

struct DrawnFault {
    std::string control;   // its label, else "#<number>"
    std::string what;      // one of the kFault* words
    std::string detail;
};

inline std::string faultText(const DrawnFault &f)
{
    return f.control + ": " + f.what + (f.detail.empty() ? "" : " (" + f.detail + ")");
}

namespace window_check {

inline std::string nameOf(const Window &w, int feq)
{
    const Control *c = w.control(feq);
    if (c && !c->label.empty())
        return c->label;
    return "#" + std::to_string(feq) + (c && !c->text.empty() ? " \"" + c->text + "\"" : "");
}

inline std::string str(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

inline QString withoutMark(const QString &text) { return latin1(withoutAccessKey(bytes(text))); }

// A caption that is an internal key's name ("TER:CodeKey").
inline bool isKeyName(const QString &text)
{
    // Hand-matched: std::regex trips g++ 12's maybe-uninitialized warning
    // in the sanitizer build.
    const std::string s = bytes(text.trimmed());
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon == 0 || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    if (s.size() < colon + 4 || s.compare(s.size() - 3, 3, "Key") != 0)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != colon && !word(s[i]))
            return false;
    return true;
}

inline int widest(const QFontMetrics &fm, const QString &text)
{
    int most = 0;
    for (const QString &line : text.split('\n'))
        most = std::max(most, fm.horizontalAdvance(line));
    return most;
}

// Room for the text: what the style lays a control's text out in.
struct Room {
    QString text;     // as drawn
    int width = 0;    // the room
    int height = 0;
};

inline std::optional<Room> roomOf(const Control &c, QWidget *wd)
{
    QStyle *style = wd->style();
    if (auto *label = qobject_cast<QLabel *>(wd); label && label->pixmap().isNull()
        && (c.type == ControlType::String || c.type == ControlType::Prompt)) {
        QString text = label->buddy() ? withoutMark(label->text()) : label->text();
        const QRect r = label->contentsRect();
        // A text turned closer to upright than to level reads along the height.
        const int turned = ((c.angle % 3600) + 3600) % 3600;
        const bool upright = (turned > 450 && turned < 1350) || (turned > 2250 && turned < 3150);
        return Room{text, upright ? r.height() : r.width(), upright ? r.width() : r.height()};
    }
    if (auto *b = qobject_cast<QPushButton *>(wd)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        if (b->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        const QRect r = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + (b->text().isEmpty() ? 0 : 4);
        return Room{withoutMark(b->text()), r.width() - icon, r.height()};
    }
    if (qobject_cast<QCheckBox *>(wd) || qobject_cast<QRadioButton *>(wd)) {
        auto *b = static_cast<QAbstractButton *>(wd);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool check = qobject_cast<QCheckBox *>(wd) != nullptr;
        const QRect r = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                              &opt, b);
        return Room{withoutMark(b->text()), r.width(), r.height()};
    }
    if (auto *g = qobject_cast<QGroupBox *>(wd); g && !g->title().isEmpty()) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt,
                                                  QStyle::SC_GroupBoxLabel, g);
        // The title's room: from where the style starts it to the frame's end.
        return Room{withoutMark(g->title()), g->width() - label.left(), label.height()};
    }
    return std::nullopt;
}

inline void checkText(const Window &w, const Control &c, QWidget *wd, std::vector<DrawnFault> &out)
{
    const std::optional<Room> room = roomOf(c, wd);
    if (!room || room->text.isEmpty())
        return;
    const QFontMetrics fm(wd->font());
    const int need = widest(fm, room->text);
    const int lines = int(room->text.count('\n')) + 1;
    if (need > room->width || fm.ascent() + fm.descent() + (lines - 1) * fm.lineSpacing() > room->height + 1)
        out.push_back({nameOf(w, c.feq), kFaultCut,
                       "\"" + bytes(room->text) + "\" needs " + std::to_string(need) + "x"
                           + std::to_string(fm.height() * lines) + " px, has " + std::to_string(room->width) + "x"
                           + std::to_string(room->height)});
    if (auto *label = qobject_cast<QLabel *>(wd); label && !label->buddy() && accessKey(bytes(label->text())) != 0)
        out.push_back({nameOf(w, c.feq), kFaultAmpersand, "\"" + bytes(label->text()) + "\""});
    if (isKeyName(room->text))
        out.push_back({nameOf(w, c.feq), kFaultKeyName, "\"" + bytes(room->text) + "\""});
}

// A sheet's captions: each whole, all on the bar without scroll buttons, none
// a key's name.
inline void checkSheet(const Window &w, const Control &c, QWidget *wd, std::vector<DrawnFault> &out)
{
    auto *sheet = qobject_cast<QTabWidget *>(wd);
    QTabBar *bar = sheet ? sheet->tabBar() : nullptr;
    if (!bar)
        return;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = bar->tabText(i);
        const QRect r = bar->tabRect(i);
        // Whole: the caption and a few pixels of margin inside the tab, the
        // tab on the bar, no ellipsis.
        const int need = QFontMetrics(bar->font()).size(Qt::TextShowMnemonic, text).width() + 4;
        if (r.width() < need || r.right() >= bar->width() || r.left() < 0 || bar->elideMode() != Qt::ElideNone)
            out.push_back({nameOf(w, c.feq), kFaultCut,
                           "tab \"" + bytes(text) + "\" at " + str(r) + " on a bar " + std::to_string(bar->width())
                               + " wide"});
        if (isKeyName(text))
            out.push_back({nameOf(w, c.feq), kFaultKeyName, "tab \"" + bytes(text) + "\""});
    }
    for (const QToolButton *scroll : bar->findChildren<QToolButton *>())
        if (scroll->isVisible()) {
            out.push_back({nameOf(w, c.feq), kFaultCut, "its tabs scroll"});
            break;
        }
}

// The topmost control widget of the client area under a point; a widget the
// mouse passes through covers nothing but may be found as itself.
inline QWidget *topmostAt(QWidget *client, QPoint at, QWidget *self)
{
    const QObjectList &children = client->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto *wd = qobject_cast<QWidget *>(*it);
        if (!wd || !wd->isVisible() || !wd->geometry().contains(at))
            continue;
        if (wd == self || !wd->testAttribute(Qt::WA_TransparentForMouseEvents))
            return wd;
    }
    return nullptr;
}

inline int ownerFeq(const QtWindow &win, const QWidget *wd)
{
    for (; wd; wd = wd->parentWidget())
        if (wd->property(kWindowProperty).toInt() == win.id() && wd->property(kFeqProperty).isValid()
            && wd->property(kFeqProperty).toInt() > 0)
            return wd->property(kFeqProperty).toInt();
    return 0;
}

// A control Tab must stop at: one the focus rests on (a radio, not its
// option), hosted controls aside.
inline bool takesInput(ControlType t)
{
    return t == ControlType::Radio || (takesFocus(t) && t != ControlType::Option && t != ControlType::Ole);
}

} // namespace window_check

// The controls that show now, each checked where it is drawn.
inline std::vector<DrawnFault> drawnFaults(const QtWindow &win)
{
    using namespace window_check;
    std::vector<DrawnFault> out;
    const Window *model = win.model();
    QWidget *client = win.client();
    if (!model || !client || !client->isVisible())
        return out;
    const Window &w = *model;
    const QRect area = client->rect();
    for (int feq : w.controls()) {
        QWidget *wd = feq > 0 ? win.widget(feq) : nullptr;
        const Control *c = w.control(feq);
        if (!wd || !c || c->type == ControlType::Tab || !wd->isVisible())
            continue;
        const QRect r = wd->geometry();
        if (!area.contains(r))
            out.push_back({nameOf(w, feq), kFaultOutside, str(r) + " in " + str(area)});
        const bool backdrop = c->type == ControlType::Sheet || c->type == ControlType::Group
                              || c->type == ControlType::Option || c->type == ControlType::Panel
                              || c->type == ControlType::Box || c->type == ControlType::Region
                              || c->type == ControlType::Line;
        if (!backdrop && !r.isEmpty()) {
            QWidget *top = topmostAt(client, r.center(), wd);
            if (top && top != wd)
                out.push_back({nameOf(w, feq), kFaultCovered, "by " + nameOf(w, ownerFeq(win, top))});
        }
        const Font font = resolveFont(c->font, win.windowFont());
        const QString family = qtFamily(font.face);
        if (family != latin1(std::string(CLIP(font.face))) && QFontInfo(wd->font()).family() != family)
            out.push_back({nameOf(w, feq), kFaultFont,
                           "\"" + font.face + "\" drawn in " + bytes(QFontInfo(wd->font()).family())});
        checkText(w, *c, wd, out);
        if (c->type == ControlType::Sheet)
            checkSheet(w, *c, wd, out);
    }
    return out;
}

// Tab pressed from the first control that takes it, round the window: every
// control that shows and takes input, unless it is skipped, is reached.
inline std::vector<DrawnFault> tabOrderFaults(QtWindow &win)
{
    using namespace window_check;
    std::vector<DrawnFault> out;
    const Window *model = win.model();
    if (!model || !win.client() || !win.client()->isVisible())
        return out;
    const Window &w = *model;
    std::vector<int> expected;
    for (int feq : w.controls()) {
        const Control *c = w.control(feq);
        QWidget *wd = feq > 0 ? win.widget(feq) : nullptr;
        if (c && wd && wd->isVisible() && wd->isEnabled() && takesInput(c->type) && !c->has(attr::Skip)
            && !(c->type == ControlType::Check && c->has(attr::ReadOnly)))
            expected.push_back(feq);
    }
    if (expected.empty())
        return out;
    QWidget *top = win.client()->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QWidget *first = win.widget(expected.front());
    first->setFocus(Qt::TabFocusReason);
    std::set<int> reached;
    QWidget *start = QApplication::focusWidget();
    QWidget *at = start;
    // Each press moves on to another control; one that keeps the focus
    // while there are others is a dead end (a text box taking the Tab, a
    // list walking its cells).
    for (int step = 0; at && step < 2 * int(w.controls().size()) + 8; ++step) {
        const int from = ownerFeq(win, at);
        reached.insert(from);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(at, &tab);
        at = QApplication::focusWidget();
        if (at && from > 0 && ownerFeq(win, at) == from && expected.size() > 1) {
            out.push_back({nameOf(w, from), kFaultTabKept, {}});
            break;
        }
        if (at == start)
            break;
    }
    for (int feq : expected)
        if (!reached.count(feq))
            out.push_back({nameOf(w, feq), kFaultTabOrder, {}});
    return out;
}

// Every tab of every sheet in turn (with the tabs around it chosen), each
// page checked as drawn and by Tab; a window without sheets once. show(tab)
// chooses the tab in the model and lets the view follow.
inline std::vector<DrawnFault> checkEveryPage(QtWindow &win, const std::function<void()> &settle)
{
    std::vector<DrawnFault> out;
    Window *model = win.model();
    if (!model)
        return out;
    Window &w = *model;
    std::vector<int> tabs;
    for (int feq : w.controls())
        if (feq > 0 && w.at(feq).type == ControlType::Tab)
            tabs.push_back(feq);
    auto checkPage = [&](const std::string &page) {
        for (DrawnFault f : drawnFaults(win)) {
            f.detail += page;
            out.push_back(std::move(f));
        }
        for (DrawnFault f : tabOrderFaults(win)) {
            f.detail += page;
            out.push_back(std::move(f));
        }
        settle();
    };
    if (tabs.empty()) {
        checkPage({});
    } else {
        for (int tab : tabs) {
            std::vector<int> path;
            for (const Control *c = w.control(tab); c && c->parent; c = w.control(c->parent))
                if (c->type == ControlType::Tab)
                    path.push_back(c->feq);
            for (auto it = path.rbegin(); it != path.rend(); ++it)
                w.setProp(w.at(*it).parent, Prop::Selected, *it);
            settle();
            checkPage(" on tab \"" + withoutAccessKey(w.at(tab).text) + "\"");
        }
    }
    // A fault seen on several pages is told once.
    std::vector<DrawnFault> once;
    std::set<std::string> seen;
    for (DrawnFault &f : out)
        if (seen.insert(f.control + '\n' + f.what).second)
            once.push_back(std::move(f));
    return once;
}

} // namespace tevo::testing
