// The system properties: one small table of numbers and their readers.
#include "runtime/windows/system_props.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <exception>
#include <string>

#include "runtime/dialogs/standard.h"
#include "runtime/system/printer_queues.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// Reading and writing are two switches over the same numbers, so a number handled only in
// systemProp is read-only. Target, printer and version are looked up afresh on each read; the
// display switch is the one value stored here, atomic because it is shared by the whole process.
constexpr int kTarget = 0x7A45;
constexpr int kVersion = 0x7A5B;
constexpr int kPrinter = 0x7B28;
constexpr int kDisplaySwitch = 0x7CBC;
constexpr int kInstance = 0x7CBE;

std::atomic<long long> displaySwitch{1};

// A conversion that throws counts as 0, so writing such a value to kTarget clears the target.
long long whole(const Value &v)
{
    try {
        return v.number().toInt64();
    } catch (const std::exception &) {
        return 0;
    }
}

std::string currentPrinter()
{
    const std::string chosen = programPrinter().printer;
    return chosen.empty() ? printerQueues()->defaultPrinter() : chosen;
}

std::string versionText()
{
    utsname u{};
    // If uname fails, the text is just "Linux " with its trailing space.
    return std::string("Linux ") + (::uname(&u) == 0 ? u.release : "");
}

} // namespace

Value systemProp(int number)
{
    switch (number) {
    case kTarget: {
        const Window *t = target();
        return t ? t->id() : 0;
    }
    case kVersion:
        return versionText();
    case kPrinter:
        return currentPrinter();
    case kDisplaySwitch:
        return displaySwitch.load();
    case kInstance:
        return static_cast<long long>(::getpid());
    default:
        return {};
    }
}

bool setSystemProp(int number, const Value &v)
{
    switch (number) {
    case kTarget: {
        const long long id = whole(v);
        Window *w = id ? findWindow(int(id)) : nullptr;
        // Id 0 passes with a null window and clears the target; an unknown id is refused before
        // setTarget, leaving the old target in place.
        if (id && !w)
            return false;
        setTarget(w);
        return true;
    }
    case kDisplaySwitch:
        displaySwitch = whole(v);
        return true;
    default:
        return false;
    }
}

} // namespace tevo
