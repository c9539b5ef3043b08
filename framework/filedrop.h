// FileDropClass: a drop list whose entries are the records of a file, read
// in file order (no key), and whose choice sets a variable.
//
// The procedure names the drop-list control, the queue it shows and the
// file's access object (Init); the file's fields copied into each queue
// row (AddField); and the variables a choice sets from the chosen record
// (AddUpdateField: target := source, a field of the file). Added to the
// window manager as a component, it fills the queue on the first Reset
// (and on every forced one), showing the row whose record matches the
// targets' current values (none when no row does), and takes a choice:
// the chosen row's fields go back into the file's buffer, then each
// target gets its source.
//
// Invariants: filling reads the whole file and puts the file's buffer back
// as it was; a choice the list does not hold changes nothing. The drop
// list shows its rows by its format; a choice is found by what the list
// shows in its first column.
#pragma once

#include <vector>

#include "framework/fieldpairs.h"
#include "framework/filemanager.h"
#include "framework/windowcomponent.h"
#include "runtime/values/queue.h"

namespace tevo {

class Window;

class FileDropClass : public WindowComponent {
public:
    void Init(Window &window, int dropControl, Queue &queue, FileManager &file);
    // fileField of every record into queue field n (from 1).
    void AddField(FieldRef fileField, int queueField);
    void AddUpdateField(FieldRef source, FieldRef target);
    template <class T>
    void AddUpdateField(FieldRef source, T &target)
    {
        AddUpdateField(source, targets_.Describe(target));
    }

    bool TakeEvent(const Event &e) override;
    void Reset(bool force) override;
    void Kill() override;

    // The row shown now (from 1), 0 for none.
    int Chosen();

private:
    void fill();
    void show(int row);
    // The row whose fields match the targets' values, 0 for none.
    int matchingRow();

    Window *window_ = nullptr;
    int control_ = 0;
    Queue *queue_ = nullptr;
    FileManager *file_ = nullptr;
    std::vector<std::pair<FieldRef, int>> fields_;   // file field, queue field
    FieldPairsClass targets_;                          // source (left) to target (right)
    std::vector<std::pair<FieldRef, FieldRef>> updates_;
    bool filled_ = false;
};

} // namespace tevo
