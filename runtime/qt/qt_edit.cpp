// Edit commands on line and plain-text edits through the clipboard service.
#include "runtime/qt/qt_edit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "runtime/qt/qt_view_text.h"
#include "runtime/system/clipboard.h"

namespace tevo {

namespace {

// Applies an edit command to whatever text editor sits behind a widget, exchanging text with the
// clipboard service. The widget is first resolved to a line edit, its own or the one inside a
// combo or spin box, and failing that to a plain-text edit. A false result means neither was
// found; a command with nothing to do still counts as handled.
QLineEdit *lineEditOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(w))
        return w->findChild<QLineEdit *>();
    return nullptr;
}

bool editLine(QLineEdit &e, EditCommand command)
{
    switch (command) {
    case EditCommand::Copy:
    case EditCommand::Cut:
        // With nothing selected the clipboard keeps what it had.
        if (!e.hasSelectedText())
            return true;
        clipboard()->setText(bytes(e.selectedText()));
        if (command == EditCommand::Cut && !e.isReadOnly())
            e.del();
        break;
    case EditCommand::Paste:
        e.insert(latin1(clipboard()->text()));
        break;
    case EditCommand::Undo:
        e.undo();
        break;
    case EditCommand::Redo:
        e.redo();
        break;
    case EditCommand::SelectAll:
        e.selectAll();
        return true;
    }
    // Select-all and an empty selection have already returned, and copy is excluded here, so none
    // of them marks the field edited.
    if (command != EditCommand::Copy)
        e.setModified(true);
    return true;
}

bool editText(QPlainTextEdit &e, EditCommand command)
{
    QTextCursor cursor = e.textCursor();
    switch (command) {
    case EditCommand::Copy:
    case EditCommand::Cut:
        if (!cursor.hasSelection())
            return true;
        // Qt separates the paragraphs of a selection with U+2029, which must become line feeds
        // before the conversion to bytes.
        clipboard()->setText(bytes(cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))));
        if (command == EditCommand::Cut)
            cursor.removeSelectedText();
        break;
    case EditCommand::Paste:
        cursor.insertText(latin1(clipboard()->text()));
        break;
    case EditCommand::Undo:
        e.undo();
        return true;
    case EditCommand::Redo:
        e.redo();
        return true;
    case EditCommand::SelectAll:
        e.selectAll();
        return true;
    }
    // The cursor is a copy, so the widget's own takes its new position only here. Undo, redo and
    // select-all return earlier, because this would put the old cursor back over theirs.
    e.setTextCursor(cursor);
    return true;
}

} // namespace

bool editWidget(QWidget *widget, EditCommand command)
{
    if (QLineEdit *e = lineEditOf(widget))
        return editLine(*e, command);
    if (auto *t = qobject_cast<QPlainTextEdit *>(widget))
        return editText(*t, command);
    return false;
}

} // namespace tevo
