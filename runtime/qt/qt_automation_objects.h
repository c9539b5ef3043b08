// The automation host's objects and their handles, and the calls by name
// that reach them: QObjects through the meta-object system, objects of
// other programs through QtDBus. Used only on the host thread
// (qt_automation_host.cpp), which serves one call at a time.
//
// Invariants:
// - Object ids and handles are one numbering from 1, never reused while
//   the table lives. The objects made by ProgID are roots: never released.
// - The same object answered again gets the handle it already has, one
//   reference more.
// - A QObject answered without a parent belongs to the table and is deleted
//   when its last reference goes or the table does; one with a parent
//   belongs to its parent and is only forgotten (a QPointer notices when
//   its owner deleted it first).
// - Names find a property, or a method (Q_INVOKABLE or public slot) by name
//   and argument count: first as written, then without regard to case.
//   Arguments and written values are text converted to the member's type
//   with QMetaType; a text that does not convert fails the call.
// - On the bus, methods go through QDBusInterface::callWithArgumentList and
//   properties through org.freedesktop.DBus.Properties; an object path in a
//   result becomes a handle on the same service; a D-Bus error is a failed
//   call.
#pragma once

#include <QPointer>
#include <QVariant>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/hosted/automation_path.h"

class QDBusInterface;
class QObject;
class QString;

namespace tevo {

class AutomationObjects {
public:
    // trace: one line per object made and per call, naming the host.
    AutomationObjects(int hostNumber, bool trace);
    ~AutomationObjects();
    AutomationObjects(const AutomationObjects &) = delete;
    AutomationObjects &operator=(const AutomationObjects &) = delete;

    // The id of a new root object; 0 when the ProgID makes none.
    long create(std::string_view progId);
    std::string get(long object, std::string_view path);
    bool set(long object, std::string_view path, std::string_view value);
    bool call(long object, std::string_view path);
    // Drops up to count references of a handle (none of a root's); false
    // when the table holds no such handle.
    bool release(std::string_view handle, long count);
    // Everything deleted, as at the host's end.
    void clear();

private:
    struct Entry;
    // What a step of a path reached: a value, an object or a bus object.
    struct Reached;

    enum class Outcome { Done, NoObject, Failed };
    Outcome walk(long object, const AutomationPath &path, std::size_t steps, Reached &at);
    bool step(Reached &at, const HostedMember &member, QVariant &value);
    bool enter(Reached &at, const QVariant &value);
    // One reference more to the object's or the bus path's handle, made
    // when there is none.
    long keep(QObject *object);
    long keepPath(QDBusInterface &on, const QString &path);
    long add(std::unique_ptr<Entry> e);
    void drop(long handle);
    bool writeProperty(Reached &at, const HostedMember &member, std::string_view value);
    std::string text(Reached &at, const QVariant &value, bool &ok);
    void trace(const std::string &line) const;

    int host_;
    bool trace_;
    long next_ = 1;
    std::map<long, std::unique_ptr<Entry>> entries_;
};

} // namespace tevo
