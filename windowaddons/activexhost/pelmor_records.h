// The entry layouts of the outside-control host's queues: the fourteen
// queues every PelmorCommonClass object owns, the process-wide queues of the
// module state (pelmor_module.h) and the per-thread registry of containers.
//
// Invariants: every struct is plain bytes and its layout describes it
// exactly (the queue checks the size); widths are those of the fields
// (CString<n> holds n-1 characters); ANY fields are AnySlots the queue owns
// (a cleared entry holds empty slots); the object reference of an
// OcxRegistryEntry is bytes the layout does not describe, copied with the
// entry and never compared.
#pragma once

#include <cstdint>

#include "runtime/values/anyvalue.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {

class PelmorCommonClass;

// --- the object's queues

struct PelmorChildCtrl {             // ChildCtrlQ
    std::int32_t CtrlFeq = 0;
};
struct PelmorChildWindow {           // ChildWindowsQ
    std::int32_t WndHndl = 0;
    CString<201> Title;
};
struct PelmorFrameMenuItem {         // FrameMenuQ
    std::int32_t ControlFeq = 0;
    std::int32_t ParentCtrl = 0;
    CString<51> Text;
    CString<201> Icon;
    std::int32_t Level = 0;
    std::uint8_t Disabled = 0;
    std::uint8_t Hidden = 0;
    std::int16_t StdAction = 0;
    std::int32_t FillColor = 0;
    std::int32_t SelectedColor = 0;
    std::int32_t SelectedFillColor = 0;
    std::int32_t FontSize = 0;
    std::int32_t FontColor = 0;
    std::int32_t FontStyle = 0;
    std::int32_t FontCharset = 0;
    std::int32_t ShortcutKeyAlt = 0;
    std::int32_t ShortcutKeyCtrl = 0;
};
struct PelmorClone {                 // CloneQ, and MimicQ of the same shape
    AnySlot Id;
    std::int32_t CtrlFeq = 0;
};
using PelmorMimic = PelmorClone;
struct PelmorDataSrcField {          // DataSrcFieldQ
    CString<101> FieldId;
    CString<101> FieldName;
    std::int16_t FieldNo = 0;
    AnySlot FieldFixedValue;
};
struct PelmorDropTarget {            // DropQ
    std::int32_t Ctrl = 0;
    std::int32_t Handle = 0;
};
struct PelmorEnhancer {              // EnhancerQ
    std::int32_t CtrlFeq = 0;
    std::int32_t OcxFeq = 0;
};
struct PelmorEventName {             // EventQ
    CString<101> Name;
};
struct PelmorKeystroke {             // KeystrokeQ
    std::int32_t KeyCode = 0;
};
struct PelmorIcon {                  // IconQ
    CString<201> FileName;
    std::int32_t IconNo = 0;
};
struct PelmorPendingEvent {          // PendingEventsQ
    std::int32_t EventNo = 0;
    std::int32_t CtrlFeq = 0;
};
struct PelmorPrinter {               // PrinterQ
    CString<301> Name;
    CString<401> RegistryName;
};
struct PelmorToken {                 // TokenQ
    AnySlot Token;
    AnySlot ReplacementValue;
};

const RecordLayout &pelmorChildCtrlLayout();
const RecordLayout &pelmorChildWindowLayout();
const RecordLayout &pelmorFrameMenuItemLayout();
const RecordLayout &pelmorCloneLayout();
const RecordLayout &pelmorMimicLayout();
const RecordLayout &pelmorDataSrcFieldLayout();
const RecordLayout &pelmorDropTargetLayout();
const RecordLayout &pelmorEnhancerLayout();
const RecordLayout &pelmorEventNameLayout();
const RecordLayout &pelmorKeystrokeLayout();
const RecordLayout &pelmorIconLayout();
const RecordLayout &pelmorPendingEventLayout();
const RecordLayout &pelmorPrinterLayout();
const RecordLayout &pelmorTokenLayout();

// --- the module's queues, one for the whole process

struct PelmorSubclass {              // SubclassRegistryQ, key "CliHndl,WndHndl"
    std::int32_t CliHndl = 0;
    std::int32_t WndHndl = 0;
};
struct PelmorPendingTask {           // PendingTaskQ
    std::int32_t Thread = 0;
    std::int32_t OcxCtrl = 0;
    std::int32_t TaskId = 0;
    std::uint8_t Status = 0;
    CString<101> Param[10];          // Param01 ... Param10
};
struct PelmorThemeFile {             // ThemeFileQ, one entry per AppType and RscType
    DecimalField<3, 1> AppType;
    std::uint8_t RscType = 0;
    CString<201> FileName;
    CString<201> IniName;
    std::int32_t Theme = 0;
};

const RecordLayout &pelmorSubclassLayout();
const RecordLayout &pelmorPendingTaskLayout();
const RecordLayout &pelmorThemeFileLayout();

// --- the containers of one logical thread (OcxRegistryQ), key
// "CtrlFeq,WndHndl": the container's number and its window's handle.
struct PelmorOcxRegistryEntry {
    std::int32_t OcxCtrl = 0;        // labelled "CtrlFeq"
    std::int32_t Thread = 0;
    std::int32_t WndHndl = 0;
    PelmorCommonClass *CommonClass = nullptr;   // not in the layout
};
const RecordLayout &pelmorOcxRegistryLayout();

// A thread's registry: a queue that makes its own layout, so that
// ThreadLocal can make one per logical thread.
struct PelmorOcxRegistry : TypedQueue<PelmorOcxRegistryEntry> {
    PelmorOcxRegistry() : TypedQueue(pelmorOcxRegistryLayout()) {}
};

} // namespace tevo
