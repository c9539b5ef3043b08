// The Qt presenter of the dialog service: message boxes, file, printer,
// font and colour dialogs as Qt widgets.
//
// Invariants:
// - A box for a logical thread is opened with QDialog::open(), modal at
//   most to its owner's window, and answered through its finished signal,
//   which delivers the answer to the waiting thread; no event loop is
//   nested. The owner is what the owner finder names, else, with the Qt
//   view in use, the asking thread's innermost window (the frame for a
//   thread without one), else the active window.
// - With the Qt view in use a box shows centred over its owner, moved into
//   the frame's client area (the screen when it has no room), as
//   QtView::dialogPlace says.
// - A withdrawn box is disconnected before it is closed, so no answer
//   follows it, and is deleted later. A box that dies unanswered (its
//   owner window went, or the presenter) answers as closed, so no thread
//   waits for ever.
// - answerNow on the GUI thread (start-up, before logical threads run)
//   waits in a local event loop; from another OS thread it opens the box
//   on the GUI thread and blocks only the caller until the answer. Without
//   a QApplication the headless default answers.
// - Texts cross the edge as Latin-1; a chosen name that Latin-1 cannot
//   hold is refused with a message, as if the dialog were cancelled.
#pragma once

#include <QObject>
#include <QPointer>
#include <QDialog>

#include <functional>
#include <map>

#include "runtime/dialogs/dialogs.h"

class QWidget;

namespace tevo {

class QtDialogPresenter : public QObject, public DialogPresenter {
    Q_OBJECT
public:
    using OwnerFinder = std::function<QWidget *(int thread)>;

    explicit QtDialogPresenter(QObject *parent = nullptr);
    ~QtDialogPresenter() override;

    void open(const DialogRequest &request, DialogTicket ticket) override;
    void withdraw(DialogTicket ticket) override;
    DialogAnswer answerNow(const DialogRequest &request) override;

    // The window a logical thread's boxes are modal to and centred over
    // (the view's QtView::dialogOwner unless set); nullptr means none.
    void setOwnerFinder(OwnerFinder finder);

private:
    using Done = std::function<void(DialogAnswer)>;
    // Builds and opens the dialog; done gets its answer once.
    QDialog *show(const DialogRequest &request, int thread, Done done);

    std::map<DialogTicket, QPointer<QDialog>> open_;
    OwnerFinder ownerFinder_;
};

} // namespace tevo
