// The HTML editor control's widget (html_view.h).
#include "windowaddons/htmleditor/component/html_view.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

#include "runtime/hosted/hosted_call.h"
#include "runtime/qt/qt_keys.h"
#include "runtime/system/ini.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_document.h"
#include "windowaddons/htmleditor/component/html_text.h"

namespace tevo::html {

// Shows the control's own document in a rich-text editor under two toolbar rows, with a plain-text
// source page stacked beside it. User input leaves as events raised on the control and commands
// run on it; the control's state comes back through the apply and show methods. The cursor and the
// source text travel both ways, so syncing_ marks the writes the view makes itself and the signal
// handlers skip those. Once detach() has run control_ is null, and the handlers test for that
// before they use it.
const std::vector<ToolButton> &toolButtons()
{
    // The constructor's lambdas keep references to these entries, so the list must live as long as
    // the program and never change. The names are keys of buttons_ and are compared with case.
    static const std::vector<ToolButton> buttons = {
        {"Toggle", "HTML Source", 1, ""},
        {"Print", "Print", 1, "Print_document(0)"},
        {"Copy", "Copy", 1, "Copy_document()"},
        {"Cut", "Cut", 1, "Cut_document()"},
        {"Paste", "Paste", 1, "Paste_document()"},
        {"Align Left", "Left", 1, "Left_Justify()"},
        {"Center", "Center", 1, "Center_Justify()"},
        {"Align Right", "Right", 1, "Right_Justify()"},
        {"Bold", "Bold", 1, "Bold_Document()"},
        {"Italic", "Italic", 1, "Italic_Document()"},
        {"Underline", "Underline", 1, "Underline_Document()"},
        {"Strike Through", "Strike Through", 1, "Strike_Document()"},
        {"indent", "Indent", 1, "Indent_Document()"},
        {"Unindent", "Unindent", 1, "Unindent_Document()"},
        {"Text", "Font", 1, "Change_Font()"},
        {"Spell Check", "Spelling", 1, "SpellCheck"},
        {"Undo", "Undo", 1, "Undo_Document()"},
        {"Redo", "Redo", 1, "Redo_Document()"},
        {"Link", "Link", 2, "Insert_Link()"},
        {"Image", "Image", 2, "Insert_Image()"},
        {"RemoteImage", "Remote Image", 2, "InsertImageFromURL()"},
        {"orderedlist", "Numbered List", 2, "Numbered_List()"},
        {"unorderedlist", "Bulleted List", 2, "Unnumbered_List()"},
        {"Table", "Table", 2, "Table_Document()"},
        {"HR", "Horizontal Line", 2, "Insert_HR()"},
    };
    return buttons;
}

namespace {

// The keys the host's class acts on itself while it listens.
const std::set<int> &keysLeftToHost()
{
    // A code is the key's character plus 0x200 for Ctrl: 577 is 512 + 65 ("A"), 602 is 512 + 90
    // ("Z"). Enter counts only without modifier bits: 512 + 13 = 525 is not in the set.
    static const std::set<int> keys = {577, 579, 598, 600, 601, 602, 13};
    return keys;
}

QPalette darkPalette()
{
    // setColor() without a colour group sets a role for active, inactive and disabled widgets
    // alike.
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(100, 160, 255));
    return p;
}

} // namespace

// control_ is a plain pointer, so detach() has to run before the control goes if the view outlives
// it.
HtmlView::HtmlView(HtmlControl &control, QWidget *parent) : QWidget(parent), control_(&control)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    row1_ = new QToolBar(this);
    row2_ = new QToolBar(this);
    for (const ToolButton &b : toolButtons()) {
        QAction *a = (b.row == 1 ? row1_ : row2_)->addAction(QString::fromLatin1(b.label));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromLatin1(b.label));
        // A click flips a checkable action's mark by itself, before triggered() arrives;
        // showMode() sets the mark again from the control's real mode.
        a->setCheckable(*b.call == '\0');
        connect(a, &QAction::triggered, this, [this, &b] { pressed(b); });
        buttons_[b.name] = a;
    }
    pages_ = new QStackedWidget(this);
    edit_ = new QTextEdit(pages_);
    // A cursor belongs to one document, so the document goes in first. Both come before takeCursor
    // is connected, or the cursor reset by setDocument() would overwrite the control's.
    edit_->setDocument(&control.document());
    edit_->setTextCursor(control.cursor());
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses reach the editor, mouse releases its viewport: the filter has to sit on both.
    edit_->installEventFilter(this);
    edit_->viewport()->installEventFilter(this);
    source_ = new QPlainTextEdit(pages_);
    pages_->addWidget(edit_);
    pages_->addWidget(source_);
    layout->addWidget(row1_);
    layout->addWidget(row2_);
    layout->addWidget(pages_, 1);

    // Connected to two signals, because a selection can change while the cursor's position stays
    // the same.
    const auto takeCursor = [this] {
        if (control_ && !syncing_)
            control_->cursor() = edit_->textCursor();
    };
    connect(edit_, &QTextEdit::cursorPositionChanged, this, takeCursor);
    connect(edit_, &QTextEdit::selectionChanged, this, takeCursor);
    connect(edit_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { contextMenu(at); });
    connect(source_, &QPlainTextEdit::textChanged, this, [this] {
        if (control_ && !syncing_)
            control_->setSourceText(source_->toPlainText());
    });
    // Both calls look up buttons_ and the two editors, so they come after everything is built.
    applyProperties();
    showMode();
}

// After detach() the editor already holds a document of its own and nothing is swapped. Otherwise
// the swap happens here, before the base destructor deletes the child editor.
HtmlView::~HtmlView()
{
    // The document is the control's: the editor must not hold it as it goes.
    if (edit_ && control_)
        edit_->setDocument(new QTextDocument(edit_));
}

// Must run while the control's document still exists, since the editor lets go of it here. The
// empty replacement has the editor as parent and goes with it.
void HtmlView::detach()
{
    if (edit_)
        edit_->setDocument(new QTextDocument(edit_));
    control_ = nullptr;
}

QAction *HtmlView::button(const std::string &name) const
{
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// Can be called again at any time: each button is set either way, so going from "Bold;HR" to
// "Bold;" brings the line button back.
void HtmlView::applyProperties()
{
    if (!control_)
        return;
    HtmlControl &c = *control_;
    row1_->setVisible(c.flag("ShowFormattingToolbar1"));
    row2_->setVisible(c.flag("ShowFormattingToolbar2"));
    const auto hidden = hiddenButtonNames(c.property("HiddenButtons"));
    const std::string tips = c.property("LocalizationFile");
    // An empty file name leaves the reader null, and each tip is then the button's label.
    std::unique_ptr<IniFile> ini = tips.empty() ? nullptr : std::make_unique<IniFile>(tips);
    for (const ToolButton &b : toolButtons()) {
        QAction *action = buttons_.at(b.name);
        action->setVisible(!hidden.count(b.name));
        const std::string tip = ini ? ini->read("HTMLEditor", b.name, b.label) : std::string(b.label);
        action->setToolTip(fromLatin1(tip));
    }
    // A missing or non-numeric style reads as 0 and gives no frame; 1 and 5 alike give the box.
    edit_->setFrameShape(numberOf(c.property("BorderStyle")) == 0 ? QFrame::NoFrame : QFrame::Box);
    edit_->setReadOnly(!c.flag("EditorEnabled"));
    applyTheme(int(numberOf(c.property("VisualTheme"))));
}

// Theme 1 is Fusion with its standard palette, 2 Fusion with the dark one. Any other number, 7 for
// instance, counts as 0 and returns to the application's style and palette.
void HtmlView::applyTheme(int theme)
{
    if (theme != 1 && theme != 2)
        theme = 0;
    QStyle *style = nullptr;
    QPalette palette = QApplication::palette();
    if (theme != 0) {
        // Made once and reused. setStyle() takes no ownership, so the view becomes the parent. If
        // Fusion cannot be made, the null style means the application's own, and theme 1 keeps the
        // application's palette.
        if (!fusion_) {
            fusion_ = QStyleFactory::create(QStringLiteral("Fusion"));
            if (fusion_)
                fusion_->setParent(this);
        }
        style = fusion_;
        palette = theme == 1 ? (fusion_ ? fusion_->standardPalette() : palette) : darkPalette();
    }
    // A style set on a widget reaches none of its children by itself.
    setStyle(style);
    for (QWidget *w : findChildren<QWidget *>())
        w->setStyle(style);
    setPalette(palette);
}

void HtmlView::showCursor()
{
    if (!control_)
        return;
    // Setting the cursor emits the signals takeCursor listens to; the flag stops it from writing
    // back into the control.
    syncing_ = true;
    edit_->setTextCursor(control_->cursor());
    edit_->ensureCursorVisible();
    syncing_ = false;
}

void HtmlView::showMisspellings()
{
    if (!control_)
        return;
    // The marks lie over the text and do not alter the document or its undo history. The list
    // replaces the previous one, so no misspellings clears all marks.
    QList<QTextEdit::ExtraSelection> marks;
    for (const Misspelling &m : control_->misspellings()) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(&control_->document());
        // The first call drops the anchor, the second drags the selection: start 10 and length 4
        // select positions 10 to 14.
        s.cursor.setPosition(m.start);
        s.cursor.setPosition(m.start + m.length, QTextCursor::KeepAnchor);
        s.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        s.format.setUnderlineColor(Qt::red);
        marks.push_back(s);
    }
    edit_->setExtraSelections(marks);
}

void HtmlView::showMode()
{
    if (!control_)
        return;
    // setPlainText() emits textChanged(), which would hand the control its own text back as if the
    // user had typed it. The designed page needs no filling, as it shows the control's document
    // directly.
    syncing_ = true;
    if (control_->sourceMode()) {
        source_->setPlainText(control_->sourceText());
        pages_->setCurrentWidget(source_);
    } else {
        pages_->setCurrentWidget(edit_);
    }
    syncing_ = false;
    // Only "Toggle" works on the source: the formatting buttons act on the
    // designed page.
    for (auto &[name, action] : buttons_)
        action->setEnabled(!control_->sourceMode() || name == "Toggle");
    // setChecked() does not emit triggered(), so this cannot run pressed() and switch the mode
    // again.
    buttons_.at("Toggle")->setChecked(control_->sourceMode());
}

void HtmlView::pressed(const ToolButton &b)
{
    if (!control_)
        return;
    // Raised before the command runs, so a listener hears of the click while the document is still
    // unchanged.
    control_->raiseEvent("ToolButtonClick", htmlevent::ToolButtonClick);
    if (*b.call == '\0') {
        // The new mode comes from the control's state, not from the button's mark, which the click
        // has already flipped.
        control_->setSourceMode(!control_->sourceMode());
        return;
    }
    if (const auto call = HostedCall::parse(b.call))
        runCommand(*control_, call->last());
}

void HtmlView::contextMenu(const QPoint &at)
{
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu must outlive this call; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char *, const char *> entries[] = {
        {"Cu&t", "Cut_document"}, {"&Copy", "Copy_document"}, {"&Paste", "Paste_document"}, {"Select &All", "SelectAll"}};
    for (const auto &[text, command] : entries) {
        // command points at a string literal, so the copied pointer stays good after the local
        // table is gone. The control may be detached while the menu is open, hence the test
        // inside.
        connect(menu->addAction(QString::fromLatin1(text)), &QAction::triggered, this, [this, command] {
            if (!control_)
                return;
            control_->raiseEvent("MenuClick", htmlevent::MenuClick);
            runCommand(*control_, HostedMember{.name = command, .called = true});
        });
    }
    menu->popup(edit_->mapToGlobal(at));
}

// True keeps the key from the editor, false lets the editor handle it. The caller has checked
// control_.
bool HtmlView::keyPressed(QKeyEvent &e)
{
    const int code = keyCode(e);
    if (code == 0)
        return false;
    // The code is split into its low byte and two flags: Ctrl+Z, 602 or 0x25A, goes out as "90",
    // "0", "1".
    control_->raiseEvent("ASCIIKeyPress", htmlevent::AsciiKeyPress,
                         {std::to_string(code & 0xFF), (code & 0x100) ? "1" : "0", (code & 0x200) ? "1" : "0"});
    if (!keysLeftToHost().count(code))
        return false;
    if (control_->hostListens())
        return true;   // the host's class acts on it: once, not twice
    // Qt's own redo key differs by platform, so Ctrl+Y is run as a command here.
    if (code == 601) {
        runCommand(*control_, HostedMember{.name = "Redo_Document", .called = true});
        return true;
    }
    if (code == 13) {
        HostedMember cr{.name = "SendCR", .called = true};
        // Read at each press, so a changed property takes effect with the next Enter.
        cr.args.push_back({HostedArg::Kind::Number, control_->flag("useEnterAsBR") ? "1" : "0"});
        runCommand(*control_, cr);
        return true;
    }
    // Ctrl+A, C, V, X and Z fall through to the editor's built-in handling.
    return false;
}

bool HtmlView::eventFilter(QObject *watched, QEvent *event)
{
    if (!control_)
        return QWidget::eventFilter(watched, event);
    if (watched == edit_ && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent &>(*event));
    if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto &m = static_cast<QMouseEvent &>(*event);
        if (m.button() == Qt::LeftButton) {
            // Raised for each left release, on a link or not, and before any "BeforeNavigate".
            control_->raiseEvent("DocumentClick", htmlevent::DocumentClick);
            // The event comes from the viewport, so its position is already in the coordinates
            // anchorAt() expects.
            const QString anchor = edit_->anchorAt(m.position().toPoint());
            const bool follows = edit_->isReadOnly() || (m.modifiers() & Qt::ControlModifier);
            if (!anchor.isEmpty() && follows) {
                // The address as the link gives it, taken against the base when there is one.
                const HtmlDocument &doc = control_->document();
                const QString address = doc.base().isEmpty() ? anchor : doc.resolve(anchor).toString();
                // The view opens nothing itself; it only reports the address, with a character
                // above 255 written as a reference.
                control_->raiseEvent("BeforeNavigate", htmlevent::BeforeNavigate, {toLatin1Html(address, false), ""});
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tevo::html
