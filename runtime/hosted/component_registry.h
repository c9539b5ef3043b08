// The process's registry of hosted controls: ProgID -> factory, the
// support names loaded components provide, and the component libraries
// (shared libraries loaded with dlopen) that register them. Automation
// classes (objects an automation host makes and drives by name) are a
// second kind of factory kept beside the controls' under the same ProgID
// rules.
//
// A component library exports
//   extern "C" int tevoRegisterComponents(tevo::ComponentRegistry &, int abiVersion);
// and may export tevoUnregisterComponents with the same shape; each answers
// 0 for success. A file name given for registration stands for the library
// named by its stem before the first "." in the same folder
// ("C:\ocx\rmpHTML.Unicode.x64.2.ocx" -> "C:/ocx/rmpHTML.so"; "\" and "/"
// both separate folders).
//
// Invariants:
// - Every member is safe from any OS thread (one mutex); factories run
//   outside it, so a factory may use the registry.
// - A ProgID that is not registered and has three or more dotted parts
//   falls back to its first two ("rmpHTML.HTMLed.2" -> "rmpHTML.HTMLed").
// - A library, once loaded, stays loaded for the process: its factories
//   live in it. Unregistering withdraws its names, not its code.
// - A control and an automation class may share a ProgID; each kind is
//   found only among its own factories.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/hosted/hosted_control.h"

class QObject;

namespace tevo {

// Result codes of registering or unregistering a component library.
namespace componentresult {
constexpr int Registered = 0;
constexpr int NoSuchFile = 2;
constexpr int NoAccess = 5;
constexpr int NotALibrary = 193;   // dlopen refused it; its text is traced
constexpr int NoEntry = 127;       // no registration entry in it
} // namespace componentresult

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<HostedControl>()>;
    static constexpr int kAbiVersion = 1;

    static ComponentRegistry &instance();

    // A ProgID registered again takes the new factory.
    void add(std::string_view progId, Factory factory);
    bool remove(std::string_view progId);
    // The registered ProgID a name stands for (itself or its two-part
    // fallback, matched without regard to case); nullopt when neither.
    std::optional<std::string> resolve(std::string_view progId) const;
    // nullptr when no factory answers for the ProgID.
    std::unique_ptr<HostedControl> create(std::string_view progId) const;

    // Automation classes. The factory runs on the host thread that will
    // own the object and hands it over (the caller deletes it); nullptr
    // refuses the creation.
    using AutomationFactory = std::function<QObject *()>;
    void addAutomation(std::string_view progId, AutomationFactory factory);
    bool removeAutomation(std::string_view progId);
    // nullptr when no automation factory answers for the ProgID or it refuses.
    QObject *createAutomation(std::string_view progId) const;

    // Names of support files a loaded component provides ("comct332.ocx"),
    // compared without regard to case.
    void declareSupport(std::string_view name);
    void withdrawSupport(std::string_view name);
    bool supports(std::string_view name) const;

    // Registers the library a file name stands for (rule above): 0, or one
    // of componentresult's codes, or the entry's own non-zero answer. A
    // support name already declared counts as registered without loading.
    int registerFile(std::string_view fileName);
    int unregisterFile(std::string_view fileName);
    // Every "*.so" of a folder once, in name order, failures traced; the
    // number registered. A folder that does not exist registers none.
    int registerFolder(const std::string &folder);

    // The library file a registration name stands for.
    static std::string libraryFor(std::string_view fileName);

private:
    using Entry = int (*)(ComponentRegistry &, int);
    using Factories = std::map<std::string, Factory>;
    using AutomationFactories = std::map<std::string, AutomationFactory>;
    // The entry a ProgID stands for, itself or its two-part fallback; the
    // caller holds mutex_.
    template <class Map>
    static typename Map::const_iterator findLocked(const Map &map, std::string_view progId);
    // A copy of the factory a ProgID stands for (empty when none), taken
    // under the mutex so that it runs outside it.
    template <class Map>
    typename Map::mapped_type factoryFor(const Map &map, std::string_view progId) const;
    int load(const std::string &path, void *&handle);
    // Loads the library a file name stands for and runs one of its entries.
    int runEntry(std::string_view fileName, const char *symbol);

    mutable std::mutex mutex_;
    Factories factories_;                        // by upper-case ProgID
    AutomationFactories automation_;             // by upper-case ProgID
    std::map<std::string, std::string> spelled_; // upper case -> as registered
    std::set<std::string> support_;              // upper case
    std::map<std::string, void *> libraries_;    // path -> dlopen handle
};

// tevobase's start-up: every library of "<program folder>/components" once
// per process.
int registerInstalledComponents();

} // namespace tevo
