// Cut, copy, paste and select all on a text and its selection.
#include "runtime/windows/edit_commands.h"

#include <algorithm>

#include "runtime/system/clipboard.h"

namespace tevo {

// Brings the selection inside the text, then carries out one command on text and selection in
// place, passing characters through the clipboard. The result speaks of the text alone: select all
// and copy return false even when the selection was adjusted. An end one below start gives a count
// of 0, the bare caret.
bool applyEdit(EditCommand command, EditedText &t, ClipboardService &clipboard)
{
    const int size = int(t.text.size());
    const int start = std::clamp(t.start, 1, size + 1);
    // With "hello", start 3 and end 9, end becomes 5 and count 3; the lower bound of start - 1
    // keeps count from going negative.
    const int end = std::clamp(t.end, start - 1, size);
    const auto from = std::size_t(start - 1);
    const auto count = std::size_t(end - start + 1);
    t.start = start;
    t.end = end;
    switch (command) {
    case EditCommand::SelectAll:
        t.start = 1;
        t.end = size;
        return false;
    case EditCommand::Copy:
        if (count > 0)
            clipboard.setText(t.text.substr(from, count));
        return false;
    case EditCommand::Cut:
        if (count == 0)
            return false;
        clipboard.setText(t.text.substr(from, count));
        t.text.erase(from, count);
        t.end = start - 1;
        return true;
    case EditCommand::Paste: {
        const std::string in = clipboard.text();
        // An empty clipboard still replaces a selection, so pasting it deletes the selected
        // characters and counts as a change.
        if (in.empty() && count == 0)
            return false;
        t.text.replace(from, count, in);
        t.start = start + int(in.size());
        t.end = t.start - 1;
        return true;
    }
    case EditCommand::Undo:
    case EditCommand::Redo:
        return false;
    }
    return false;
}

} // namespace tevo
