// The outside-control host's clones, mimics, drop targets, data-source
// fields and layout elements.
//
// Clones and mimics are (id, control) pairs a derived class works through;
// the base keeps them and gives them no meaning. The drag-and-drop region
// laid over the container carries the drag and drop ids; a drop is told to
// every target whose screen rectangle holds the pointer strictly inside.
// Data-source fields are numbered by the rules of pelmor_lists.h.
//
// Invariants: a list's ANY values are released with its entries and its
// buffer (the queue's own rule, and clearGroup for the buffer); at most one
// clone or mimic per id, the first control kept; every InitDragDrop makes a
// new region and leaves any earlier one on the window.
#include "windowaddons/activexhost/pelmor_common.h"

#include <vector>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_lists.h"

namespace tevo {

namespace {

using PairQueue = TypedQueue<PelmorClone>;   // CloneQ and MimicQ alike

std::string idOf(const PelmorClone &e)
{
    const AnyValue *v = anyIn(&e.Id);
    return v && v->text() ? *v->text() : std::string();
}

// The position of the entry whose id is `id` (trailing blanks not counted); 0 for none.
std::size_t pairAt(const PairQueue &q, std::string_view id)
{
    for (std::size_t i = 1; i <= q.records(); ++i)
        if (CLIP(idOf(*static_cast<const PelmorClone *>(q.entry(i)))) == CLIP(id))
            return i;
    return 0;
}

template <class T>
void emptyQueue(TypedQueue<T> &q)
{
    q.free();
    clearGroup(q.layout(), &q.buffer(), -1);
}

void deletePair(PairQueue &q, std::string_view id)
{
    if (const std::size_t at = pairAt(q, id); at && q.get(at))
        q.remove();
}

void addPair(PairQueue &q, std::string_view id, std::int32_t control)
{
    if (control == 0) {
        deletePair(q, id);
        return;
    }
    clearGroup(q.layout(), &q.buffer(), -1);
    if (pairAt(q, id))
        return;   // the control it was first given stays
    anyStore(&q.buffer().Id, AnyValue(std::string(CLIP(id))));
    q.buffer().CtrlFeq = control;
    q.add();
}

} // namespace

void PelmorCommonClass::AddClone(std::string_view id, std::int32_t control) { addPair(CloneQ, id, control); }

void PelmorCommonClass::DeleteClone(std::string_view id) { deletePair(CloneQ, id); }

void PelmorCommonClass::ClearClones() { emptyQueue(CloneQ); }

void PelmorCommonClass::ProcessClones() {}

void PelmorCommonClass::AddMimic(std::string_view id, std::int32_t control) { addPair(MimicQ, id, control); }

void PelmorCommonClass::DeleteMimic(std::string_view id) { deletePair(MimicQ, id); }

void PelmorCommonClass::ClearMimics() { emptyQueue(MimicQ); }

void PelmorCommonClass::ProcessMimics() {}

// ---- drag and drop ------------------------------------------------------------

void PelmorCommonClass::InitDragDrop(std::string_view dragId, std::string_view dropId)
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || !w)
        return;
    DragDropEnabled = 1;
    DragId = CLIP(dragId).substr(0, 100);
    DropId = CLIP(dropId).substr(0, 100);
    const int parent = int(w->prop(OcxCtrl, Prop::Parent).number().toInt64());
    const int region = w->create(0, ControlType::Region, parent);
    DragDropCtrl = region;
    if (region == 0)
        return;
    const Value pixels = w->prop(0, Prop::Pixels);
    w->setProp(0, Prop::Pixels, Value(1));
    for (Prop p : {Prop::Xpos, Prop::Ypos, Prop::Width, Prop::Height})
        w->setProp(region, p, w->prop(OcxCtrl, p));
    w->setProp(0, Prop::Pixels, pixels);
    w->setProp(region, Prop::DragId, Value(DragId.str()), 1);
    w->setProp(region, Prop::DropId, Value(DropId.str()), 1);
    w->unhide(region);
}

void PelmorCommonClass::AddDropTarget(std::int32_t control)
{
    const Window *w = ParentWindow.get();
    DropQ.buffer() = PelmorDropTarget{};
    DropQ.buffer().Ctrl = control;
    DropQ.buffer().Handle = w ? std::int32_t(w->prop(control, Prop::Handle).number().toInt64()) : 0;
    DropQ.add();
}

void PelmorCommonClass::ProcessDropTargets()
{
    const ScreenPoint at = pointerPosition();
    Window *caller = ParentWindow.get();
    for (std::size_t i = 1; i <= DropQ.records(); ++i) {
        const auto *e = static_cast<const PelmorDropTarget *>(DropQ.entry(i));
        const HandleTarget t = fromHandle(e->Handle);
        if (!t.window)
            continue;   // its window has gone
        const Rect r = controlPixels(*t.window, t.feq);
        const ScreenPoint corner = clientToScreen(*t.window, r.x, r.y);
        if (caller && pelmor::strictlyInside(at, Rect{corner.x, corner.y, r.width, r.height}))
            caller->post(event::Drop, e->Ctrl);
    }
}

// ---- data-source fields ---------------------------------------------------------

void PelmorCommonClass::AddDataSourceField(std::string_view id, std::string_view source)
{
    clearGroup(DataSrcFieldQ.layout(), &DataSrcFieldQ.buffer(), -1);
    PelmorDataSrcField &b = DataSrcFieldQ.buffer();
    b.FieldId = UPPER(CLIP(id));
    if (!source.empty() && source.front() == '!') {
        b.FieldName = UPPER(CLIP(source.substr(1)));
        b.FieldNo = 0;
        anyStore(&b.FieldFixedValue, AnyValue(std::string()));
    } else {
        b.FieldName = UPPER(CLIP(source));
        b.FieldNo = -1;
        anyStore(&b.FieldFixedValue, AnyValue(std::string(CLIP(source))));
    }
    DataSrcFieldQ.add();
}

void PelmorCommonClass::ClearDataSrcFields() { emptyQueue(DataSrcFieldQ); }

void PelmorCommonClass::AnalyseDataSrcFields(Queue &queue)
{
    std::vector<pelmor::SourceFieldRef> fields;
    for (std::size_t i = 1; i <= DataSrcFieldQ.records(); ++i) {
        const auto *e = static_cast<const PelmorDataSrcField *>(DataSrcFieldQ.entry(i));
        fields.push_back({e->FieldName.str(), e->FieldNo});
    }
    std::vector<std::string> labels;
    for (int n = 1;; ++n) {
        std::string label = queue.who(n);
        if (CLIP(label).empty())
            break;
        labels.push_back(std::move(label));
    }
    pelmor::numberSourceFields(fields, labels);
    for (std::size_t i = 1; i <= DataSrcFieldQ.records(); ++i) {
        const auto *e = static_cast<const PelmorDataSrcField *>(DataSrcFieldQ.entry(i));
        if (e->FieldNo == fields[i - 1].number)
            continue;
        DataSrcFieldQ.get(i);
        DataSrcFieldQ.buffer().FieldNo = std::int16_t(fields[i - 1].number);
        DataSrcFieldQ.put();
    }
}

// ---- layout elements ------------------------------------------------------------

std::string PelmorCommonClass::AddLayoutElement(std::string_view tag, std::string_view text, std::string_view layout)
{
    return pelmor::addLayoutElement(tag, text, layout);
}

std::string PelmorCommonClass::GetLayoutElement(std::string_view tag, std::string_view layout)
{
    return pelmor::getLayoutElement(tag, layout);
}

} // namespace tevo
