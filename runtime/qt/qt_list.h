// The list control on screen: a table view over an adapter that reads the
// list model, laid out by the list's format string.
//
// The adapter shows, per column of the model's format, the model's cell
// text, its width in dialog units, the data and header justification, the
// header, the column colours of "E(...)", the per-cell colours of '*'
// (text, background, selected text, selected background: the four queue
// fields after the column's own) and the icon of 'I'/'J' (the queue field
// after those), which names an image file; a negative colour is the list's
// own. A list without a format shows one column per queue field. The view
// draws the model's column and list-wide settings (qt_list_paint.h): data
// and header indents, right borders, underlines, each column's width and
// resizability, the header row's height, the column the selection bar
// covers, and sideways scrolling by whole columns from the model's first
// column shown, a fixed column staying in place while the others scroll.
//
// The user's actions post: a row highlighted -> NewSelection (with the
// mouse press that did it), double-click or Enter -> Accepted, a press on
// the header -> NewSelection for row 0 with the press (row 0, the column,
// zone 1 on a column border), the scroll thumb dragged -> ScrollDrag with
// the first visible row, and the keys that would leave the rows shown
// (Up on the first row, Down on the last, PgUp at the top, PgDn at the
// bottom, Ctrl+Home, Ctrl+End) -> ScrollUp, ScrollDown, PageUp, PageDown,
// ScrollTop, ScrollBottom, so a browse that holds a page of a file can
// fetch the next one (Ctrl+Home and Ctrl+End still move the selection).
// A list whose model has a thumb (a page of something larger) shows a
// 0..100 scroll bar at the thumb instead of the table's own: its arrows,
// page areas and ends post ScrollUp/Down, PageUp/Down and ScrollTop/Bottom,
// and a dragged thumb, once released, ScrollDrag with its 0..100 place.
// A column width the user drags posts ColumnSized, the column scroll bar
// moved ColumnsScrolled; what the view sets while following the model
// posts neither. The menu key (or Shift+F10) posts ListMenuKey for the
// highlighted row's cell in the current column, with that cell's middle
// on screen, which the model takes as a right click there. A column of
// width 0 takes no room on screen either. Text dropped on a list whose
// model accepts text posts Drop with that text; other drops are refused.
#pragma once

#include "runtime/windows/control.h"

class QWidget;

namespace tevo {

class QtWindow;
class Window;

QWidget *makeListWidget(QtWindow &win, const Control &c, QWidget *parent);
// Columns, rows, the selected row and the scroll position from the model.
void syncListWidget(QtWindow &win, const Window &w, const Control &c, QWidget *widget, bool withText);
// A key on the list: posts the scroll event it stands for; true when it
// did (the key is then not the table's).
bool listKey(QtWindow &win, const Control &c, QWidget *widget, int code);
// The menu key (or Shift+F10) on the list: posts it for the highlighted
// row's cell in the current column, placed at that cell; true.
bool listMenuKey(QtWindow &win, const Control &c, QWidget *widget);

} // namespace tevo
