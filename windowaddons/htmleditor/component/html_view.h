// The HTML editor control's widget: two toolbar rows over a QTextEdit that
// shows the control's own document, and an HTML source editor the "Toggle"
// button ("HTML Source", checked while the source shows) switches to and
// back. A button shows words a user reads; its name stays what the
// hidden-button list and the tips file know it by.
//
// The control's cursor is the one that counts: the view copies the user's
// cursor into it as it moves and shows it again after a command. Keys
// typed raise "ASCIIKeyPress"; while the host listens for events, the seven
// keys its class acts on (Ctrl+A, C, V, X, Y, Z and Enter) are left to it.
// A link is followed (raising "BeforeNavigate") only by a user's click: a
// click with editing off, Ctrl and a click with it on.
#pragma once

#include <QWidget>

#include <map>
#include <string>

class QAction;
class QPlainTextEdit;
class QStackedWidget;
class QStyle;
class QTextEdit;
class QToolBar;

namespace tevo::html {

class HtmlControl;

// A toolbar button: the name the hidden-button list and the tips file use,
// the words the button shows (and its tip when the file gives none), its
// row (1 or 2) and the call it runs ("" for "Toggle").
struct ToolButton {
    const char *name;
    const char *label;
    int row;
    const char *call;
};
// Both rows in order.
const std::vector<ToolButton> &toolButtons();

class HtmlView : public QWidget {
public:
    HtmlView(HtmlControl &control, QWidget *parent);
    ~HtmlView() override;

    // The control went: the view keeps nothing of it.
    void detach();
    // Rows, hidden buttons, tips, frame, read-only state and theme from the
    // control's properties.
    void applyProperties();
    void showCursor();
    void showMisspellings();
    void showMode();

    QTextEdit *editor() const { return edit_; }
    QPlainTextEdit *sourceEditor() const { return source_; }
    QAction *button(const std::string &name) const;
    QToolBar *row(int n) const { return n == 1 ? row1_ : row2_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pressed(const ToolButton &b);
    void contextMenu(const QPoint &at);
    bool keyPressed(QKeyEvent &e);
    void applyTheme(int theme);

    HtmlControl *control_;
    QToolBar *row1_ = nullptr, *row2_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QTextEdit *edit_ = nullptr;
    QPlainTextEdit *source_ = nullptr;
    QStyle *fusion_ = nullptr;
    std::map<std::string, QAction *> buttons_;
    bool syncing_ = false;
};

} // namespace tevo::html
