// The layouts of the outside-control host's queue entries
// (pelmor_records.h), made once each from their structs.
#include "windowaddons/activexhost/pelmor_records.h"

#include "runtime/values/reflect.h"

namespace tevo {

// Describes each queue entry struct to the runtime as a named list of fields, each text label
// bound to a member pointer. Every function builds its layout in a function-local static on the
// first call, which C++ performs once even when threads race, and then returns a reference to that
// same object for the rest of the program. Queues can therefore hold the reference without owning
// it. A member added to a struct is not described until it gets a line here.
const RecordLayout &pelmorChildCtrlLayout()
{
    using E = PelmorChildCtrl;
    static const RecordLayout layout = layoutOf<E>("ChildCtrlQ", "", {field("CtrlFeq", &E::CtrlFeq)});
    return layout;
}

// MdiFindChildWindows fills these entries, with the handle narrowed to 32 bits and the title
// already clipped.
const RecordLayout &pelmorChildWindowLayout()
{
    using E = PelmorChildWindow;
    static const RecordLayout layout = layoutOf<E>("ChildWindowsQ", "", {
        field("WndHndl", &E::WndHndl),
        field("Title", &E::Title),
    });
    return layout;
}

// BuildFrameMenuQ fills one entry for each menu entry it reads, and HideFrameMenu later uses
// ControlFeq to hide the same items. ShortcutKeyAlt takes the entry's altKey and ShortcutKeyCtrl
// its keyCode.
const RecordLayout &pelmorFrameMenuItemLayout()
{
    using E = PelmorFrameMenuItem;
    static const RecordLayout layout = layoutOf<E>("FrameMenuQ", "", {
        field("ControlFeq", &E::ControlFeq),
        field("ParentCtrl", &E::ParentCtrl),
        field("Text", &E::Text),
        field("Icon", &E::Icon),
        field("Level", &E::Level),
        field("Disabled", &E::Disabled),
        field("Hidden", &E::Hidden),
        field("StdAction", &E::StdAction),
        field("FillColor", &E::FillColor),
        field("SelectedColor", &E::SelectedColor),
        field("SelectedFillColor", &E::SelectedFillColor),
        field("FontSize", &E::FontSize),
        field("FontColor", &E::FontColor),
        field("FontStyle", &E::FontStyle),
        field("FontCharset", &E::FontCharset),
        field("ShortcutKeyAlt", &E::ShortcutKeyAlt),
        field("ShortcutKeyCtrl", &E::ShortcutKeyCtrl),
    });
    return layout;
}

const RecordLayout &pelmorCloneLayout()
{
    using E = PelmorClone;
    static const RecordLayout layout = layoutOf<E>("CloneQ", "", {
        field("Id", &E::Id),
        field("CtrlFeq", &E::CtrlFeq),
    });
    return layout;
}

// Has the same labels as CloneQ but cannot share its layout, because the member pointers belong to
// a different struct.
const RecordLayout &pelmorMimicLayout()
{
    using E = PelmorMimic;
    static const RecordLayout layout = layoutOf<E>("MimicQ", "", {
        field("Id", &E::Id),
        field("CtrlFeq", &E::CtrlFeq),
    });
    return layout;
}

const RecordLayout &pelmorDataSrcFieldLayout()
{
    using E = PelmorDataSrcField;
    static const RecordLayout layout = layoutOf<E>("DataSrcFieldQ", "", {
        field("FieldId", &E::FieldId),
        field("FieldName", &E::FieldName),
        field("FieldNo", &E::FieldNo),
        field("FieldFixedValue", &E::FieldFixedValue),
    });
    return layout;
}

const RecordLayout &pelmorDropTargetLayout()
{
    using E = PelmorDropTarget;
    static const RecordLayout layout = layoutOf<E>("DropQ", "", {
        field("Ctrl", &E::Ctrl),
        field("Handle", &E::Handle),
    });
    return layout;
}

// CtrlFeq is the ordinary control and OcxFeq the container that stands in for it. The placement
// code casts raw queue entries to PelmorEnhancer, so layout and struct must stay the same type.
const RecordLayout &pelmorEnhancerLayout()
{
    using E = PelmorEnhancer;
    static const RecordLayout layout = layoutOf<E>("EnhancerQ", "", {
        field("CtrlFeq", &E::CtrlFeq),
        field("OcxFeq", &E::OcxFeq),
    });
    return layout;
}

const RecordLayout &pelmorEventNameLayout()
{
    using E = PelmorEventName;
    static const RecordLayout layout = layoutOf<E>("EventQ", "", {field("Name", &E::Name)});
    return layout;
}

const RecordLayout &pelmorKeystrokeLayout()
{
    using E = PelmorKeystroke;
    static const RecordLayout layout = layoutOf<E>("KeystrokeQ", "", {field("KeyCode", &E::KeyCode)});
    return layout;
}

const RecordLayout &pelmorIconLayout()
{
    using E = PelmorIcon;
    static const RecordLayout layout = layoutOf<E>("IconQ", "", {
        field("FileName", &E::FileName),
        field("IconNo", &E::IconNo),
    });
    return layout;
}

const RecordLayout &pelmorPendingEventLayout()
{
    using E = PelmorPendingEvent;
    static const RecordLayout layout = layoutOf<E>("PendingEventsQ", "", {
        field("EventNo", &E::EventNo),
        field("CtrlFeq", &E::CtrlFeq),
    });
    return layout;
}

// BuildPrinterQueue sets Name to the destination's name and RegistryName to the text deviceLine
// makes for it.
const RecordLayout &pelmorPrinterLayout()
{
    using E = PelmorPrinter;
    static const RecordLayout layout = layoutOf<E>("PrinterQ", "", {
        field("Name", &E::Name),
        field("RegistryName", &E::RegistryName),
    });
    return layout;
}

const RecordLayout &pelmorTokenLayout()
{
    using E = PelmorToken;
    static const RecordLayout layout = layoutOf<E>("TokenQ", "", {
        field("Token", &E::Token),
        field("ReplacementValue", &E::ReplacementValue),
    });
    return layout;
}

// This layout and the next two are passed to the process-wide queues by PelmorModule's
// constructor, so making that state also builds them.
const RecordLayout &pelmorSubclassLayout()
{
    using E = PelmorSubclass;
    static const RecordLayout layout = layoutOf<E>("SubclassRegistryQ", "", {
        field("CliHndl", &E::CliHndl),
        field("WndHndl", &E::WndHndl),
    });
    return layout;
}

// The queue using this layout is shared by all logical threads, and Thread is carried as a field
// of each entry.
const RecordLayout &pelmorPendingTaskLayout()
{
    using E = PelmorPendingTask;
    static const RecordLayout layout = layoutOf<E>("PendingTaskQ", "", {
        field("Thread", &E::Thread),
        field("OcxCtrl", &E::OcxCtrl),
        field("TaskId", &E::TaskId),
        field("Status", &E::Status),
        field("Param", &E::Param),
    });
    return layout;
}

// The theme file queue is process-wide as well, so its entries are freed with the module state,
// while this layout remains for the next start-up.
const RecordLayout &pelmorThemeFileLayout()
{
    using E = PelmorThemeFile;
    static const RecordLayout layout = layoutOf<E>("ThemeFileQ", "", {
        field("AppType", &E::AppType),
        field("RscType", &E::RscType),
        field("FileName", &E::FileName),
        field("IniName", &E::IniName),
        field("Theme", &E::Theme),
    });
    return layout;
}

const RecordLayout &pelmorOcxRegistryLayout()
{
    using E = PelmorOcxRegistryEntry;
    static const RecordLayout layout = layoutOf<E>("OcxRegistryQ", "", {
        field("CtrlFeq", &E::OcxCtrl),
        field("Thread", &E::Thread),
        field("WndHndl", &E::WndHndl),
    });
    return layout;
}

} // namespace tevo
