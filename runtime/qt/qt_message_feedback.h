// The Qt side of a box's companions: the beep as QApplication::beep, and
// the process's cursor shape as Qt's override cursor.
//
// Invariants:
// - The cursor link keeps at most one override cursor of its own on Qt's
//   stack while it lives, and takes it off when it is destroyed; shape
//   changes made on another OS thread are applied on the GUI thread, in
//   order.
#pragma once

#include <QObject>

#include "runtime/dialogs/cursor.h"
#include "runtime/system/beep.h"

namespace tevo {

class QtBeeper : public BeepService {
public:
    void beep(BeepKind kind) override;
};

class QtCursorLink : public QObject {
    Q_OBJECT
public:
    explicit QtCursorLink(QObject *parent = nullptr);
    ~QtCursorLink() override;

private:
    void apply(CursorShape shape);

    bool overridden_ = false;
};

} // namespace tevo
