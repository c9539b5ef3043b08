// The visible top-level widget of a type (a message box, a file dialog),
// as the Qt tests look for the dialogs a logical thread opened.
#pragma once

#include <QApplication>
#include <QWidget>

namespace tevo::testing {

// The first visible top-level widget of type W; nullptr when none shows.
template <class W>
W *openTopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace tevo::testing
