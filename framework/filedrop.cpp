// FileDropClass: filling a drop list from a file and taking its choice.
#include "framework/filedrop.h"

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

// Fills a drop list from a file and copies the chosen row back. Reset reads the records into the
// queue, looks for the row that matches the targets and shows it; TakeEvent finds the row from the
// displayed text and sets the targets. Until Init has supplied the window, queue and file, Reset
// does nothing.
void FileDropClass::Init(Window &window, int dropControl, Queue &queue, FileManager &file)
{
    window_ = &window;
    control_ = dropControl;
    queue_ = &queue;
    file_ = &file;
    filled_ = false;
    if (const Control *c = window.control(dropControl))
        window.bindQueue(c->label, queue);
}

void FileDropClass::AddField(FieldRef fileField, int queueField)
{
    if (fileField.valid() && queueField >= 1)
        fields_.emplace_back(fileField, queueField);
}

void FileDropClass::AddUpdateField(FieldRef source, FieldRef target)
{
    if (!source.valid() || !target.valid())
        return;
    // The pair is kept twice: targets_ does the copying, while updates_ can be walked by
    // matchingRow.
    targets_.AddPair(source, target);
    updates_.emplace_back(source, target);
}

void FileDropClass::Kill()
{
    fields_.clear();
    updates_.clear();
    targets_.Kill();
    // A null window makes Reset, Chosen and TakeEvent do nothing from here on.
    window_ = nullptr;
}

void FileDropClass::fill()
{
    // Reading overwrites the file's buffer, which the fields below are read from, so its contents
    // are saved first and put back after the loop.
    const FileManager::Snapshot kept = file_->SaveBuffer();
    queue_->free();
    if (file_->Set(-1) == Level::Benign) {
        while (file_->Next() == Level::Benign) {
            for (auto &[field, q] : fields_)
                queue_->what(q).set(field.get());
            queue_->add();
        }
    }
    file_->RestoreBuffer(kept);
    filled_ = true;
}

int FileDropClass::matchingRow()
{
    for (std::size_t row = 1; row <= queue_->records(); ++row) {
        queue_->get(row);
        // Starts false without update fields, so that no row is preselected. Each source must also
        // have been given to AddField, since only queued fields can be compared with the target.
        bool all = !updates_.empty();
        for (const auto &[source, target] : updates_) {
            bool matched = false;
            for (auto &[field, q] : fields_)
                if (field.addr == source.addr && FieldPairsClass::SameValue(queue_->what(q), target))
                    matched = true;
            all = all && matched;
        }
        if (all)
            return int(row);
    }
    return 0;
}

void FileDropClass::show(int row)
{
    ListModel *list = window_->list(control_);
    if (!list)
        return;
    window_->display(control_);
    list->select(row);
    // The control's text is set to the first column, the same column TakeEvent searches; row 0
    // blanks it.
    window_->setProp(control_, Prop::Text, row > 0 ? list->cell(row, 1) : std::string());
}

void FileDropClass::Reset(bool force)
{
    if (!window_ || !queue_ || !file_ || (filled_ && !force))
        return;
    fill();
    show(matchingRow());
}

int FileDropClass::Chosen()
{
    const ListModel *list = window_ ? window_->list(control_) : nullptr;
    return list ? list->selected() : 0;
}

bool FileDropClass::TakeEvent(const Event &e)
{
    if (!window_ || e.control != control_ || (e.code != event::Accepted && e.code != event::NewSelection))
        return false;
    ListModel *list = window_->list(control_);
    if (!list)
        return false;
    const std::string shown(CLIP(window_->at(control_).text));
    int row = 0;
    for (int r = 1; r <= list->rows() && row == 0; ++r)
        if (CLIP(list->cell(r, 1)) == shown)
            row = r;
    if (row == 0 || !queue_->get(std::size_t(row)))
        return false;
    list->select(row);
    // The row goes into the file's buffer first, because the targets' sources are fields of that
    // file and AssignLeftToRight reads them there.
    for (auto &[field, q] : fields_)
        field.set(queue_->what(q).get());
    targets_.AssignLeftToRight();
    return false;   // the procedure may still act on the choice
}

} // namespace tevo
