// The table of control types: how each type's widget is made, how it
// follows the model, and which of its signals post which event.
#include "runtime/qt/qt_control.h"
#include "runtime/qt/qt_hosted.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QValidator>

#include <array>
#include <climits>
#include <functional>

#include "runtime/qt/qt_control_images.h"
#include "runtime/qt/qt_turned_label.h"
#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_tab_bar.h"
#include "runtime/qt/qt_list.h"
#include "runtime/qt/qt_view_text.h"
#include "runtime/qt/qt_window.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

constexpr const char *kOwnFocusPolicy = "tevoOwnFocusPolicy";


// Text is Latin-1 in the model: a character outside it cannot be typed.
// Upper-case entries are upper-cased as the user types. A key or a paste
// that would take the text past the control's limit is refused whole.
class EntryValidator : public QValidator {
public:
    explicit EntryValidator(QObject *parent) : QValidator(parent) {}
    bool upper = false;
    int limit = 0;                   // 0 = none
    mutable bool overLimit = false;  // why the last text was refused

    State validate(QString &input, int &) const override
    {
        overLimit = false;
        for (QChar ch : input)
            if (ch.unicode() > 0xFF)
                return Invalid;
        if (limit > 0 && input.size() > limit) {
            overLimit = true;
            return Invalid;
        }
        if (upper)
            input = latin1(UPPER(bytes(input)));
        return Acceptable;
    }
};

// A multi-line editor that refuses characters outside Latin-1 as typed or
// pasted, as the single-line one does through its validator, and a key or
// a paste that would take the text past its limit.
class LatinTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    int limit = 0;                       // 0 = none
    std::function<void()> refused;       // told of a refusal over the limit

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        for (QChar ch : e->text())
            if (ch.unicode() > 0xFF)
                return;
        const bool inserts = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
                             || (!e->text().isEmpty() && e->text().front().isPrint());
        if (inserts && !fits(int(std::max<qsizetype>(1, e->text().size()))))
            return;
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (source->hasText()) {
            QString text = source->text();
            text.removeIf([](QChar ch) { return ch.unicode() > 0xFF; });
            if (fits(int(text.size())))
                insertPlainText(text);
        }
    }

private:
    bool fits(int adding)
    {
        const int kept = int(toPlainText().size() - textCursor().selectedText().size());
        if (limit <= 0 || kept + adding <= limit)
            return true;
        if (refused)
            refused();
        return false;
    }
};

// A line editor's keys and pastes: refused past the limit with the window
// told, and typing again afterwards told too.
void watchTyping(QtWindow &win, int feq, QLineEdit *e)
{
    auto *v = new EntryValidator(e);
    e->setValidator(v);
    QObject::connect(e, &QLineEdit::inputRejected, &win, [&win, feq, v] {
        if (v->overLimit)
            win.typingRefused(feq);
    });
    QObject::connect(e, &QLineEdit::textEdited, &win, [&win] { win.typingTaken(); });
}

EntryValidator *validatorOf(const QLineEdit *e)
{
    return e ? dynamic_cast<EntryValidator *>(const_cast<QValidator *>(e->validator())) : nullptr;
}

// --- makers

QWidget *makeLabel(QtWindow &, const Control &, QWidget *parent) { return new TurnedLabel(parent); }

QWidget *makeEntry(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    const int feq = c.feq;
    watchTyping(win, feq, e);
    // An immediate entry reports every key typed into it.
    QObject::connect(e, &QLineEdit::textEdited, &win, [&win, feq](const QString &text) {
        const Window *w = win.model();
        const Control *now = w ? w->control(feq) : nullptr;
        if (now && now->has(attr::Immediate))
            win.post(userChanged(win.id(), feq, bytes(text)));
    });
    return e;
}

QWidget *makeText(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *e = new LatinTextEdit(parent);
    // Tab goes on to the next control, as from any other; a text box is no
    // dead end in the window's order.
    e->setTabChangesFocus(true);
    const int feq = c.feq;
    e->refused = [&win, feq] { win.typingRefused(feq); };
    QObject::connect(e, &QPlainTextEdit::textChanged, &win, [&win] { win.typingTaken(); });
    return e;
}

QWidget *makeButton(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setAutoDefault(false);
    const int feq = c.feq;
    QObject::connect(b, &QPushButton::clicked, &win, [&win, feq] { win.pressed(feq); });
    return b;
}

QWidget *makeCheck(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *b = new QCheckBox(parent);
    const int feq = c.feq;
    QObject::connect(b, &QCheckBox::clicked, &win, [&win, feq](bool on) { win.post(userChecked(win.id(), feq, on)); });
    return b;
}

QWidget *makeRadio(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *b = new QRadioButton(parent);
    // Radios of every option share the client area: the model, not Qt's
    // grouping by parent, says which one is on.
    b->setAutoExclusive(false);
    const int feq = c.feq;
    QObject::connect(b, &QRadioButton::clicked, &win, [&win, feq, b] {
        b->setChecked(true);   // a second click on the chosen radio keeps it chosen
        win.post(userChoseRadio(win.id(), feq));
    });
    return b;
}

QWidget *makeGroup(QtWindow &, const Control &, QWidget *parent) { return new QGroupBox(parent); }

QWidget *makeFrame(QtWindow &, const Control &c, QWidget *parent)
{
    auto *f = new QFrame(parent);
    switch (c.type) {
    case ControlType::Panel:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case ControlType::Box:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case ControlType::Line:
        f->setFrameStyle((c.at.width >= c.at.height ? QFrame::HLine : QFrame::VLine) | QFrame::Plain);
        break;
    default:
        f->setFrameStyle(QFrame::NoFrame);
        break;
    }
    return f;
}

QWidget *makeSpin(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    const int feq = c.feq;
    // Each value the user turns to is a NewSelection with the new text.
    QObject::connect(s, &QSpinBox::valueChanged, &win,
                     [&win, feq](int v) { win.post(userChanged(win.id(), feq, std::to_string(v))); });
    return s;
}

QWidget *makeCombo(QtWindow &win, const Control &c, QWidget *parent)
{
    auto *b = new QComboBox(parent);
    b->setEditable(c.type == ControlType::Combo);
    const int feq = c.feq;
    if (b->lineEdit())
        watchTyping(win, feq, b->lineEdit());
    // A row's first column is what a choice types, whatever else it shows.
    QObject::connect(b, &QComboBox::activated, &win, [&win, feq, b](int index) {
        const QVariant first = b->itemData(index);
        win.post(userTyped(win.id(), feq, bytes(first.isValid() ? first.toString() : b->itemText(index))));
    });
    return b;
}

QWidget *makeSheet(QtWindow &win, const Control &, QWidget *parent)
{
    auto *t = new SheetWidget(parent);
    QObject::connect(t, &QTabWidget::currentChanged, &win, [&win, t](int index) {
        if (QWidget *page = t->widget(index))
            win.post(userChoseTab(win.id(), page->property(kFeqProperty).toInt()));
    });
    return t;
}

// A tab is a page of its sheet; its controls stay on the client area.
QWidget *makeTab(QtWindow &win, const Control &c, QWidget *)
{
    auto *sheet = qobject_cast<QTabWidget *>(win.widget(c.parent));
    if (!sheet)
        return nullptr;
    auto *page = new QWidget;
    page->setProperty(kFeqProperty, c.feq);
    const QSignalBlocker quiet(sheet);
    sheet->addTab(page, latin1(c.text));
    return page;
}

QWidget *makeProgress(QtWindow &, const Control &, QWidget *parent)
{
    auto *p = new QProgressBar(parent);
    p->setTextVisible(false);
    return p;
}

QWidget *makeImage(QtWindow &, const Control &c, QWidget *parent)
{
    if (c.has(attr::Scroll)) {
        auto *area = new QScrollArea(parent);
        area->setAlignment(Qt::AlignCenter);
        area->setWidget(new QLabel);
        return area;
    }
    auto *l = new QLabel(parent);
    l->setScaledContents(c.at.width > 0 && c.at.height > 0);
    return l;
}

QWidget *makePlain(QtWindow &, const Control &, QWidget *parent) { return new QWidget(parent); }

// --- followers

void syncLabel(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    auto *label = static_cast<TurnedLabel *>(w);
    // Qt marks a label's access key only when the label leads to a control;
    // any other label shows its text without the mark.
    const std::string shown = label->buddy() ? c.text : withoutAccessKey(c.text);
    // A line break written as CR LF is one break, not a CR shown as a box.
    label->setText(latin1(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    label->setAlignment((c.has(attr::Centered) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setAngle(c.angle);
}

void syncEntry(QtWindow &, const Window &, const Control &c, QWidget *w, bool withText)
{
    auto *e = static_cast<QLineEdit *>(w);
    if (withText && e->text() != latin1(c.text))
        e->setText(latin1(c.text));
    e->setReadOnly(c.has(attr::ReadOnly));
    e->setAlignment((showsNumber(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (EntryValidator *v = validatorOf(e)) {
        v->upper = c.has(attr::Upper);
        v->limit = entryLimit(c);
    }
}

void syncText(QtWindow &, const Window &, const Control &c, QWidget *w, bool withText)
{
    auto *e = static_cast<LatinTextEdit *>(w);
    if (withText && e->toPlainText() != latin1(c.text))
        e->setPlainText(latin1(c.text));
    e->setReadOnly(c.has(attr::ReadOnly));
    e->limit = entryLimit(c);
}

void syncButton(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    auto *b = static_cast<QPushButton *>(w);
    b->setText(latin1(c.text));
    b->setIcon(loadIcon(c.icon));
    b->setDefault(c.has(attr::Default));
    b->setFlat(c.has(attr::Flat));
    // The icon on the caption's right: the button laid out right to left.
    b->setLayoutDirection(c.has(attr::IconRight) ? Qt::RightToLeft : Qt::LeftToRight);
}

void syncCheck(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    auto *b = static_cast<QCheckBox *>(w);
    b->setText(latin1(c.text));
    b->setChecked(c.has(attr::Checked));
    // Read-only: shown, but the mouse and keyboard cannot change it.
    b->setAttribute(Qt::WA_TransparentForMouseEvents, c.has(attr::ReadOnly));
    b->setFocusPolicy(c.has(attr::ReadOnly) ? Qt::NoFocus : Qt::StrongFocus);
}

void syncRadio(QtWindow &, const Window &w, const Control &c, QWidget *widget, bool)
{
    auto *b = static_cast<QRadioButton *>(widget);
    b->setText(latin1(c.text));
    const Control *option = w.control(c.parent);
    b->setChecked(option && option->choice == c.feq);
}

void syncGroup(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    static_cast<QGroupBox *>(w)->setTitle(latin1(c.text));
}

const ControlDef *definitionOf(const std::vector<ControlDef> &defs, const std::string &label)
{
    for (const ControlDef &d : defs) {
        if (equalsNoCase(d.feq, label))
            return &d;
        if (const ControlDef *inner = definitionOf(d.children, label))
            return inner;
    }
    return nullptr;
}

// An option's text is its chosen value; its caption is the one its
// definition gives.
void syncOption(QtWindow &, const Window &w, const Control &c, QWidget *widget, bool)
{
    const ControlDef *d = c.label.empty() ? nullptr : definitionOf(w.definition().controls, c.label);
    static_cast<QGroupBox *>(widget)->setTitle(d ? latin1(d->text) : QString());
}

void syncSpin(QtWindow &, const Window &, const Control &c, QWidget *w, bool withText)
{
    auto *s = static_cast<QSpinBox *>(w);
    if (c.high > c.low)
        s->setRange(c.low, c.high);
    else
        s->setRange(INT_MIN / 2, INT_MAX / 2);   // no range given: unbounded
    s->setSingleStep(c.step > 0 ? c.step : 1);
    if (withText)
        s->setValue(int(Value(std::string(CLIP(c.text))).number().toInt64()));
    s->setReadOnly(c.has(attr::ReadOnly));
}

// A drop list given a dropped width shows each row's columns side by side
// there (its first column is still what the closed list shows and what a
// choice types); otherwise the first column alone.
void syncCombo(QtWindow &win, const Window &, const Control &c, QWidget *w, bool withText)
{
    auto *b = static_cast<QComboBox *>(w);
    const bool wide = c.dropWidth > 0 && !b->isEditable();
    QStringList items, firsts;
    if (c.list) {
        const int columns = wide ? int(c.list->columns().columns.size()) : 1;
        for (int row = 1; row <= c.list->rows(); ++row) {
            QString shown = latin1(std::string(CLIP(c.list->cell(row, 1))));
            firsts << shown;
            for (int col = 2; col <= columns; ++col)
                shown += "  " + latin1(std::string(CLIP(c.list->cell(row, col))));
            // Without the blanks a picture pads the cell with, or the text the
            // model holds (clipped) finds no entry and the list shows none.
            items << shown;
        }
    }
    QStringList now;
    for (int i = 0; i < b->count(); ++i)
        now << b->itemText(i);
    if (now != items) {
        b->clear();
        for (int i = 0; i < items.size(); ++i)
            b->addItem(items[i], wide ? QVariant(firsts[i]) : QVariant());
    }
    if (wide)
        b->view()->setMinimumWidth(win.pixels(Rect{0, 0, c.dropWidth, 0}).width());
    const QString text = latin1(std::string(CLIP(c.text)));
    if (EntryValidator *v = validatorOf(b->lineEdit()))
        v->limit = entryLimit(c);
    if (b->isEditable()) {
        if (withText)
            b->setCurrentText(latin1(c.text));
    } else
        b->setCurrentIndex(wide ? b->findData(text) : b->findText(text));
}

void syncSheet(QtWindow &, const Window &w, const Control &c, QWidget *widget, bool)
{
    auto *t = static_cast<QTabWidget *>(widget);
    int chosen = c.choice;
    if (chosen == 0)
        for (int child : w.children(c.feq))
            if (w.at(child).type == ControlType::Tab) {
                chosen = child;
                break;
            }
    for (int i = 0; i < t->count(); ++i)
        if (t->widget(i)->property(kFeqProperty).toInt() == chosen)
            t->setCurrentIndex(i);
}

void syncTab(QtWindow &win, const Window &w, const Control &c, QWidget *page, bool)
{
    auto *sheet = qobject_cast<QTabWidget *>(win.widget(c.parent));
    if (!sheet)
        return;
    const int i = sheet->indexOf(page);
    sheet->setTabText(i, latin1(c.text));
    sheet->setTabVisible(i, !w.effectivelyHidden(c.feq));
    sheet->setTabEnabled(i, !w.effectivelyDisabled(c.feq));
    sheet->setTabToolTip(i, latin1(c.tip));
    // A caption in a font of its own only when the procedure gave it one.
    if (auto *own = dynamic_cast<SheetWidget *>(sheet))
        own->captions()->setCaptionFont(
            i, c.font == Font{} ? std::nullopt : std::optional<QFont>(qtFont(resolveFont(c.font, win.windowFont()))));
}

void syncProgress(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    auto *p = static_cast<QProgressBar *>(w);
    if (c.high > c.low)
        p->setRange(c.low, c.high);
    else
        p->setRange(0, 100);
    p->setValue(std::clamp(c.progress, p->minimum(), p->maximum()));
}

void syncImage(QtWindow &, const Window &, const Control &c, QWidget *w, bool)
{
    auto *area = qobject_cast<QScrollArea *>(w);
    auto *label = static_cast<QLabel *>(area ? area->widget() : w);
    label->setPixmap(loadImage(c.text.empty() ? c.icon : c.text));
    if (area)
        label->adjustSize();
}

void syncNothing(QtWindow &, const Window &, const Control &, QWidget *, bool) {}

void syncOle(QtWindow &, const Window &, const Control &c, QWidget *widget, bool) { syncHostedWidget(c, widget); }

// A region's edge: raised or sunken, as many pixels wide as its bevel says.
void syncRegion(QtWindow &, const Window &, const Control &c, QWidget *widget, bool)
{
    auto *f = static_cast<QFrame *>(widget);
    if (c.bevel == 0) {
        f->setFrameStyle(QFrame::NoFrame);
        return;
    }
    f->setFrameStyle(QFrame::Panel | (c.bevel > 0 ? QFrame::Raised : QFrame::Sunken));
    f->setLineWidth(c.bevel > 0 ? c.bevel : -c.bevel);
}

using Make = QWidget *(*)(QtWindow &, const Control &, QWidget *);
using Sync = void (*)(QtWindow &, const Window &, const Control &, QWidget *, bool);

struct Kind {
    ControlType type;
    Make make;
    Sync sync;
};

constexpr std::array kKinds{
    Kind{ControlType::String, makeLabel, syncLabel},
    Kind{ControlType::Prompt, makeLabel, syncLabel},
    Kind{ControlType::Entry, makeEntry, syncEntry},
    Kind{ControlType::Text, makeText, syncText},
    Kind{ControlType::Button, makeButton, syncButton},
    Kind{ControlType::Check, makeCheck, syncCheck},
    Kind{ControlType::Option, makeGroup, syncOption},
    Kind{ControlType::Radio, makeRadio, syncRadio},
    Kind{ControlType::Group, makeGroup, syncGroup},
    Kind{ControlType::Spin, makeSpin, syncSpin},
    Kind{ControlType::List, makeListWidget, syncListWidget},
    Kind{ControlType::Combo, makeCombo, syncCombo},
    Kind{ControlType::DropList, makeCombo, syncCombo},
    Kind{ControlType::Sheet, makeSheet, syncSheet},
    Kind{ControlType::Tab, makeTab, syncTab},
    Kind{ControlType::Panel, makeFrame, syncNothing},
    Kind{ControlType::Box, makeFrame, syncNothing},
    Kind{ControlType::Line, makeFrame, syncNothing},
    Kind{ControlType::Region, makeFrame, syncRegion},
    Kind{ControlType::Image, makeImage, syncImage},
    Kind{ControlType::Progress, makeProgress, syncProgress},
    Kind{ControlType::Ole, makePlain, syncOle},
};

const Kind *kindOf(ControlType t)
{
    for (const Kind &k : kKinds)
        if (k.type == t)
            return &k;
    return nullptr;
}

// Visibility, state, font, colours and tip: alike for every type with a
// place of its own on the client area.
void syncCommon(QtWindow &win, const Window &w, const Control &c, QWidget *widget)
{
    widget->setEnabled(!w.effectivelyDisabled(c.feq));
    widget->setToolTip(latin1(c.tip));
    // Skip: out of the Tab order, still reachable with the mouse.
    if (!widget->property(kOwnFocusPolicy).isValid())
        widget->setProperty(kOwnFocusPolicy, int(widget->focusPolicy()));
    const auto own = Qt::FocusPolicy(widget->property(kOwnFocusPolicy).toInt());
    widget->setFocusPolicy(c.has(attr::Skip) && own != Qt::NoFocus ? Qt::ClickFocus : own);
    const Font font = resolveFont(c.font, win.windowFont());
    widget->setFont(qtFont(font));
    QPalette palette = widget->parentWidget() ? widget->parentWidget()->palette() : widget->palette();
    if (const QColor ink = qtColor(font.color); ink.isValid())
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, ink);
    const QColor paper = qtColor(c.color);
    if (paper.isValid())
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, paper);
    widget->setPalette(palette);
    widget->setAutoFillBackground(paper.isValid() && !c.has(attr::Transparent));
    widget->setAttribute(Qt::WA_NoSystemBackground, c.has(attr::Transparent));
    widget->setVisible(win.shows(c.feq));
}

} // namespace

QWidget *makeControlWidget(QtWindow &win, const Control &c, QWidget *parent)
{
    const Kind *k = kindOf(c.type);
    return k ? k->make(win, c, parent) : nullptr;
}

void syncControlWidget(QtWindow &win, const Window &w, const Control &c, QWidget *widget, bool withText)
{
    const Kind *k = kindOf(c.type);
    if (!k || !widget)
        return;
    if (c.type == ControlType::Tab) {
        k->sync(win, w, c, widget, withText);
        return;
    }
    syncCommon(win, w, c, widget);
    k->sync(win, w, c, widget, withText);
    // A control of no width or height takes what its text and font need,
    // so it is measured once both are in place.
    QRect r = win.pixels(c.at);
    if (c.at.width <= 0 || c.at.height <= 0) {
        const QSize hint = widget->sizeHint();
        if (c.at.width <= 0)
            r.setWidth(hint.width());
        if (c.at.height <= 0)
            r.setHeight(hint.height());
    }
    widget->setGeometry(r);
}

std::optional<std::string> typedText(const Control &c, const QWidget *widget)
{
    switch (c.type) {
    case ControlType::Entry:
        return bytes(static_cast<const QLineEdit *>(widget)->text());
    case ControlType::Text:
        return bytes(static_cast<const QPlainTextEdit *>(widget)->toPlainText());
    case ControlType::Spin:
        return bytes(static_cast<const QSpinBox *>(widget)->cleanText());
    case ControlType::Combo:
        return bytes(static_cast<const QComboBox *>(widget)->currentText());
    default:
        return std::nullopt;
    }
}

bool editedSinceShown(const Control &c, QWidget *widget)
{
    switch (c.type) {
    case ControlType::Entry: {
        auto *e = static_cast<QLineEdit *>(widget);
        const bool edited = e->isModified();
        e->setModified(false);
        return edited;
    }
    case ControlType::Text: {
        QTextDocument *d = static_cast<QPlainTextEdit *>(widget)->document();
        const bool edited = d->isModified();
        d->setModified(false);
        return edited;
    }
    default:
        return true;
    }
}

} // namespace tevo
