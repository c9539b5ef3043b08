// The maintenance lists' shared life (see record_list.h).
#include "utilities/record_list.h"

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {
namespace Req = tevo::Request;
} // namespace

// The row layout is built from the spec's file and fields, so the same class serves any list
// described by a spec.
RecordList::RecordList(const RecordListSpec &spec)
    : UtilityWindow(std::string(spec.procedure), spec.module, kQuickWindow), spec_(spec),
      rows_(listRowLayout(spec.file, spec.fields))
{
}

int RecordList::Init()
{
    if (int r = UtilityWindow::Init(); r != Level::Benign)
        return r;
    const int browse = control("?Browse:1");
    FirstField = browse;
    AddItem(control("?Close"), closingAnswer());
    DictionaryRelate &relate = *relateOf(spec_.file);
    // Must be set before Open, which is the call that acts on it.
    relate.SetOpenRelated(spec_.openRelated);
    // Returning before FilesOpened is set keeps Kill from closing a file that this list failed to
    // open.
    if (relate.Open() != Level::Benign)   // reported by the manager
        return Level::Notify;
    FilesOpened = true;
    w.bindQueue("Queue:Browse", rows_);
    list.Init(browse, "VIEWPOSITION", ViewDef{accessOf(spec_.file), {}}, rows_, &relate, *this);
    list.SelectControl = control("?Select:2");
    list.HideSelect = true;
    // In a view the list is never told of the insert, change and delete buttons, so it has no
    // controls to start an update from.
    if (Request != Req::View) {
        list.InsertControl = control("?Insert:3");
        list.ChangeControl = control("?Change:3");
        list.DeleteControl = control("?Delete:3");
    }
    Open(w);
    list.AddSortOrder(nullptr, spec_.key.index);
    // The locator works on the spec's locator field and is added after the sort order by the
    // spec's key, which it accompanies.
    locator_.Init(0, spec_.locatorField, true, &list);
    list.AddLocator(&locator_);
    for (std::string_view field : spec_.fields)
        list.AddField(field, field);
    // This 1 and the 1 given to SetUpdateForm must agree: it is the number by which the list asks
    // for the spec's form.
    list.AskProcedure = 1;
    SetUpdateForm(1, spec_.form);
    list.AddToolbarTarget(toolbar);
    toolbar.HelpButton = control("?Help");
    SetAlerts();
    return Level::Benign;
}

int RecordList::Kill()
{
    const int r = UtilityWindow::Kill();
    // FilesOpened is true only after a successful Open and is cleared below, so a repeated Kill
    // does not close the file twice. The base class's result is returned either way.
    if (FilesOpened)
        relateOf(spec_.file)->Close();
    FilesOpened = false;
    return r;
}

} // namespace tevo::tevoutil
