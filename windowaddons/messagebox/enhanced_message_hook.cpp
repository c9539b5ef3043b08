// The MESSAGE hook over the enhanced replacement box.
#include "windowaddons/messagebox/enhanced_message_hook.h"

#include <memory>
#include <mutex>

#include "runtime/dialogs/message.h"
#include "runtime/threads/local.h"
#include "runtime/threads/process.h"
#include "runtime/windows/window.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {

namespace {

// Routes the runtime's messages to a box kept per logical thread. Installing stores the settings
// and raises a generation number under one mutex, then registers showHooked. Each message fetches
// its thread's box through hookedMessageBox, which rebuilds the box when the two numbers differ.
// Removing the hook leaves the settings and the existing boxes in place.
struct Installation {
    std::mutex mutex;
    MessageSettings settings;
    int generation = 0;
};

Installation &installation()
{
    static Installation i;
    return i;
}

struct HookedBox {
    BrillEnhancedMessageClass box;
    int generation = -1;
};

ThreadLocal<std::unique_ptr<HookedBox>> &hookedBoxes()
{
    static ThreadLocal<std::unique_ptr<HookedBox>> boxes;
    return boxes;
}

int showHooked(const MessageCall &call)
{
    BrillEnhancedMessageClass &box = hookedMessageBox();
    const Window *top = topWindow();
    // The box outlives one message, so the calling procedure is set anew for each call and cleared
    // when there is no top window.
    box.FromProcedure = top ? std::string_view(top->procedure()) : std::string_view();
    box.FromExe = executableName();
    const MessageBox asked{{}, call.icon, call.buttons, call.defaultButton, call.style};
    return RunBrillMessage(box, call.text, call.caption, messageIconText(call.icon), std::to_string(call.buttons),
                           defaultButtonOf(asked), call.style);
}

} // namespace

std::string messageIconText(MessageIcon icon)
{
    return icon == MessageIcon::None ? std::string() : std::string(iconName(icon));
}

BrillEnhancedMessageClass &hookedMessageBox()
{
    std::unique_ptr<HookedBox> &slot = hookedBoxes().get();
    Installation &i = installation();
    std::lock_guard<std::mutex> hold(i.mutex);
    // A changed number replaces the whole object, so no setting of the previous installation
    // lingers in it.
    if (!slot || slot->generation != i.generation) {
        slot = std::make_unique<HookedBox>();
        slot->box.Init(0, 1);
        for (const auto &[name, value] : i.settings)
            slot->box.SetGlobalSetting(name, value);
        slot->generation = i.generation;
    }
    return slot->box;
}

void installEnhancedMessageHook(MessageSettings settings)
{
    {
        Installation &i = installation();
        std::lock_guard<std::mutex> hold(i.mutex);
        // Settings and number change under one lock, so no thread can record the new number with
        // the old settings.
        i.settings = std::move(settings);
        ++i.generation;
    }
    installMessageHook(showHooked);
}

void removeEnhancedMessageHook()
{
    installMessageHook({});
}

} // namespace tevo
