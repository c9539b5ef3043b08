// The automation host's object table and calls by name
// (qt_automation_objects.h): the meta-object side and the bus side behind
// one walk of a path.
#include "runtime/qt/qt_automation_objects.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QXmlStreamReader>

#include <array>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/trace.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

// One handle's worth of the table. An entry has either object or bus set, according to how it was
// made. object turns null by itself when someone else deletes the QObject; the entry then stays in
// the table, but walk answers NoObject for it.
struct AutomationObjects::Entry {
    QPointer<QObject> object{};               // the meta-object side
    std::unique_ptr<QObject> owned{};         // set when the table owns it
    std::unique_ptr<QDBusInterface> bus{};    // the bus side
    bool root = false;
    long refs = 0;

    ~Entry()
    {
        // An owned object that was given a parent since belongs to it now.
        if (owned && owned->parent())
            (void)owned.release();
    }
};

// Where a path stands while it is followed. The two pointers are borrowed from table entries, and
// the references noted in passed keep the intermediate entries in place. Whoever calls walk must
// drop passed afterwards, also when walk failed halfway.
struct AutomationObjects::Reached {
    QObject *object = nullptr;
    QDBusInterface *bus = nullptr;
    std::vector<long> passed{};   // handles taken on the way, dropped after
};

namespace {

constexpr const char *kProperties = "org.freedesktop.DBus.Properties";

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool sameName(const char *a, const std::string &b, bool exact)
{
    return exact ? b == a : QString::fromLatin1(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

int findProperty(const QMetaObject *meta, const std::string &name)
{
    // The whole list is searched for an exact match before case is ignored, so with properties
    // "name" and "Name" a request for "Name" finds the second, even though the first comes
    // earlier.
    for (bool exact : {true, false})
        for (int i = 0; i < meta->propertyCount(); ++i)
            if (sameName(meta->property(i).name(), name, exact))
                return i;
    return -1;
}

// A method or public slot of that name taking that many arguments.
QMetaMethod findMethod(const QMetaObject *meta, const std::string &name, std::size_t argc)
{
    // Only the number of arguments tells overloads apart: of two methods with the same name and
    // count, the one with the lower index is taken, whatever its types. Signals are passed over.
    // No match gives an invalid QMetaMethod, which callers test with isValid.
    for (bool exact : {true, false})
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if ((m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot) &&
                m.access() == QMetaMethod::Public && std::size_t(m.parameterCount()) == argc &&
                sameName(m.name().constData(), name, exact))
                return m;
        }
    return {};
}

// An argument as it is written: a text stays text, a number becomes the
// narrowest number that holds it.
QVariant plainValue(const HostedArg &a)
{
    const QString text = latin1(a.text);
    if (a.kind != HostedArg::Kind::Number)
        return text;
    bool ok = false;
    // "12" becomes an int, "3000000000" a qlonglong and "2.5" a double. Text without a point that
    // toLongLong refuses, such as "1e3", also ends as a double, here 1000.
    if (!text.contains(u'.')) {
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n >= INT32_MIN && n <= INT32_MAX ? QVariant(int(n)) : QVariant(n);
    }
    return text.toDouble();
}

// value converted to type; false when it does not convert. A QVariant
// parameter takes the value as it is.
bool convertTo(QVariant &value, QMetaType type)
{
    if (type.id() == QMetaType::QVariant)
        return true;
    return value.convert(type);
}

bool invoke(QObject *object, const QMetaMethod &m, const std::vector<HostedArg> &args, QVariant &result)
{
    // This form of QMetaMethod::invoke has ten argument places. All ten are passed below, and the
    // unused ones stay default-made, which Qt takes as the end of the list.
    constexpr std::size_t kMost = 10;
    if (args.size() > kMost)
        return false;
    // QGenericArgument holds bare pointers to a type name and to data, so values and names must
    // both live until the invoke below has returned.
    std::array<QVariant, kMost> values;
    std::array<QGenericArgument, kMost> passed;
    const QList<QByteArray> names = m.parameterTypes();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const QMetaType type = m.parameterMetaType(int(i));
        values[i] = plainValue(args[i]);
        // When the plain value is not of the parameter's type, the conversion starts again from
        // the original text and not from the number. A Number "007" for a QString parameter thus
        // arrives as "007", not as "7".
        if (type.id() != QMetaType::QVariant && values[i].metaType() != type &&
            !(values[i] = latin1(args[i].text)).convert(type))
            return false;
        // A QVariant parameter needs the address of the QVariant itself; other parameters need the
        // address of the value inside it.
        passed[i] = type.id() == QMetaType::QVariant ? QGenericArgument("QVariant", &values[i])
                                                     : QGenericArgument(names[int(i)].constData(), values[i].constData());
    }
    const QMetaType rt = m.returnMetaType();
    QVariant ret;
    QGenericReturnArgument r;
    // The returned value is written straight into ret. For a QVariant return that is ret itself;
    // for another type ret is first filled with a default value of that type, so that data()
    // points at storage of the right kind. A void method leaves ret invalid, which text() later
    // turns into "".
    if (rt.id() == QMetaType::QVariant) {
        r = QGenericReturnArgument(m.typeName(), &ret);
    } else if (rt.isValid() && rt.id() != QMetaType::Void) {
        ret = QVariant(rt);
        r = QGenericReturnArgument(m.typeName(), ret.data());
    }
    // A direct connection runs the method on this thread before invoke returns. A queued one could
    // not hand back a return value.
    if (!m.invoke(object, Qt::DirectConnection, r, passed[0], passed[1], passed[2], passed[3], passed[4], passed[5],
                  passed[6], passed[7], passed[8], passed[9]))
        return false;
    result = std::move(ret);
    return true;
}

// The interface that declares a property: the object's own when one is
// named, else the first of its introspected interfaces that has it (the
// property calls of many services, Qt's among them, need the name).
QString interfaceOf(QDBusInterface &bus, const QString &property)
{
    // A named interface saves the blocking Introspect call made below.
    if (!bus.interface().isEmpty())
        return bus.interface();
    QDBusMessage msg = QDBusMessage::createMethodCall(bus.service(), bus.path(),
                                                      QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                      QStringLiteral("Introspect"));
    const QDBusMessage reply = bus.connection().call(msg, QDBus::Block);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // current holds the name of the last interface element opened, so a matching property belongs
    // to it. For interface "A" with property "X" followed by "B" with "Y", a request for "Y"
    // answers "B". The comparison regards case. Malformed XML puts the reader at its end, which
    // stops the loop and answers an empty name.
    QXmlStreamReader xml(reply.arguments().constFirst().toString());
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.attributes().value(QStringLiteral("name")).toString();
        if (xml.name() == QStringLiteral("interface"))
            current = name;
        else if (xml.name() == QStringLiteral("property") && name == property)
            return current;
    }
    return {};
}

QDBusMessage propertiesCall(QDBusInterface &bus, const char *method, const QList<QVariant> &args)
{
    QDBusMessage msg = QDBusMessage::createMethodCall(bus.service(), bus.path(), QString::fromLatin1(kProperties),
                                                      QString::fromLatin1(method));
    // The host thread waits here until the service replies or the call times out.
    msg.setArguments(args);
    return bus.connection().call(msg, QDBus::Block);
}

bool answered(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (traceEnabled())
        traceLine("automation: D-Bus error " + reply.errorName().toStdString() + ": " +
                  reply.errorMessage().toStdString());
    return false;
}

QObject *objectIn(const QVariant &v)
{
    // Null stands both for a value that is no object and for an object pointer that is null. A
    // caller that must tell them apart, as text() does, tests the type flag itself.
    return (v.metaType().flags() & QMetaType::PointerToQObject) ? v.value<QObject *>() : nullptr;
}

// A bus value as Qt gives it, nested variants opened.
QVariant opened(QVariant v)
{
    // Properties.Get wraps its answer in a variant, and that may hold another one, so one
    // unwrapping is not enough.
    while (v.metaType() == QMetaType::fromType<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

} // namespace

AutomationObjects::AutomationObjects(int hostNumber, bool trace) : host_(hostNumber), trace_(trace) {}

AutomationObjects::~AutomationObjects() { clear(); }

// next_ is left as it is, so handles given out before a clear do not come to mean other objects
// made after it.
void AutomationObjects::clear()
{
    // Newest first: an object answered by another goes before it.
    while (!entries_.empty())
        entries_.erase(std::prev(entries_.end()));
}

void AutomationObjects::trace(const std::string &line) const
{
    if (trace_)
        traceLine("automation host " + std::to_string(host_) + ": " + line);
}

long AutomationObjects::create(std::string_view progId)
{
    const std::string name(CLIP(progId));
    auto e = std::make_unique<Entry>();
    // A ProgID that parses as a bus address is tried on the bus alone; if that fails, the
    // component registry is not asked.
    if (auto address = parseBusProgId(name)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString service = QString::fromStdString(address->service);
        // The service must already be registered on the session bus. This is asked before
        // QDBusInterface is built, so an absent service ends in 0 without an attempt to reach its
        // object.
        if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service)) {
            e->bus = std::make_unique<QDBusInterface>(service, QString::fromStdString(address->path),
                                                     QString::fromStdString(address->interface), bus);
            if (!e->bus->isValid())
                e->bus.reset();
        }
    } else if (QObject *made = ComponentRegistry::instance().createAutomation(name)) {
        e->owned.reset(made);
        e->object = made;
    }
    if (!e->bus && !e->object) {
        trace("could not make " + name);
        return 0;
    }
    // The root mark makes drop ignore the entry and makes keepPath pass it over, so the object
    // stays until clear.
    e->root = true;
    const long id = add(std::move(e));
    trace("made " + name + " as " + automationHandleText(id));
    return id;
}

AutomationObjects::Outcome AutomationObjects::walk(long object, const AutomationPath &path, std::size_t steps,
                                                   Reached &at)
{
    // A handle at the head of the path takes the place of the object number. Both are keys of the
    // same map, so the lookup is one.
    const auto found = entries_.find(path.handle ? path.handle : object);
    if (found == entries_.end() || (!found->second->object && !found->second->bus))
        return Outcome::NoObject;
    at.object = found->second->object;
    at.bus = found->second->bus.get();
    // Callers pass one step less than the path has members and treat the last member themselves,
    // since get, set and call each do something different with it. For a path of three members,
    // two are entered here and the third is left.
    for (std::size_t i = 0; i < steps; ++i) {
        QVariant value;
        if (!step(at, path.call.members[i], value) || !enter(at, value))
            return Outcome::Failed;
    }
    return Outcome::Done;
}

bool AutomationObjects::step(Reached &at, const HostedMember &member, QVariant &value)
{
    if (at.object) {
        const QMetaObject *meta = at.object->metaObject();
        // The way a member is written decides what it can be: without a call it is looked up only
        // as a property, with a call only as a method. Neither falls back on the other.
        if (!member.called) {
            const int index = findProperty(meta, member.name);
            if (index < 0 || !meta->property(index).isReadable())
                return false;
            value = meta->property(index).read(at.object);
            return value.isValid();
        }
        const QMetaMethod m = findMethod(meta, member.name, member.args.size());
        return m.isValid() && invoke(at.object, m, member.args, value);
    }
    if (!at.bus)
        return false;
    const QString name = QString::fromStdString(member.name);
    if (!member.called) {
        const QDBusMessage reply = propertiesCall(*at.bus, "Get", {interfaceOf(*at.bus, name), name});
        if (!answered(reply) || reply.arguments().isEmpty())
            return false;
        // Only the reply's first value counts, here and for methods below.
        value = opened(reply.arguments().constFirst());
        return true;
    }
    QList<QVariant> args;
    // The interface's meta-object is used here just to learn the parameter types. When it has no
    // matching method, the arguments go out with the types plainValue gave them, and the service
    // judges whether they fit.
    const QMetaMethod m = findMethod(at.bus->metaObject(), member.name, member.args.size());
    for (std::size_t i = 0; i < member.args.size(); ++i) {
        QVariant v = plainValue(member.args[i]);
        if (m.isValid()) {
            const QMetaType type = m.parameterMetaType(int(i));
            if (v.metaType() != type && !(v = latin1(member.args[i].text)).convert(type))
                return false;
        }
        args.append(v);
    }
    const QDBusMessage reply = at.bus->callWithArgumentList(QDBus::Block, name, args);
    if (!answered(reply))
        return false;
    // A method that replies without values has still succeeded, so an invalid value comes with
    // true. This differs from the QObject property read above, where an invalid value is a
    // failure.
    value = reply.arguments().isEmpty() ? QVariant() : opened(reply.arguments().constFirst());
    return true;
}

// Moves `at` onto the object a value names; false when it names none.
bool AutomationObjects::enter(Reached &at, const QVariant &value)
{
    long handle = 0;
    // The reference taken here holds the object for the rest of the path. An object without a
    // parent would otherwise have no owner while its members are used.
    if (QObject *o = objectIn(value))
        handle = keep(o);
    else if (value.metaType() == QMetaType::fromType<QDBusObjectPath>() && at.bus)
        handle = keepPath(*at.bus, value.value<QDBusObjectPath>().path());
    else
        return false;
    // The entry is looked up only after keepPath has used the old at.bus for its service and
    // connection; from here both pointers are replaced, so one of them becomes null when the path
    // crosses from one side to the other.
    const Entry &e = *entries_.at(handle);
    at.object = e.object;
    at.bus = e.bus.get();
    at.passed.push_back(handle);
    return true;
}

long AutomationObjects::keep(QObject *object)
{
    // Objects are matched by address. An entry whose object was deleted holds null by now, so a
    // new object that happens to get the same address is not mistaken for the old one.
    for (auto &[id, e] : entries_)
        if (e->object == object) {
            ++e->refs;
            return id;
        }
    auto e = std::make_unique<Entry>();
    e->object = object;
    // Ownership is settled when the object is first seen: without a parent the table takes it. If
    // it gains a parent later, the Entry destructor gives it up.
    if (!object->parent())
        e->owned.reset(object);
    return add(std::move(e));
}

long AutomationObjects::keepPath(QDBusInterface &on, const QString &path)
{
    // A root on the same path is not reused: it may be bound to one named interface, while the
    // object made here names none and lets interfaceOf find the one for each property. A root is
    // also never released, unlike a handle.
    for (auto &[id, e] : entries_)
        if (e->bus && !e->root && e->bus->service() == on.service() && e->bus->path() == path) {
            ++e->refs;
            return id;
        }
    auto e = std::make_unique<Entry>();
    e->bus = std::make_unique<QDBusInterface>(on.service(), path, QString(), on.connection());
    return add(std::move(e));
}

long AutomationObjects::add(std::unique_ptr<Entry> e)
{
    // The first reference belongs to whoever asked for the entry and is given back through drop.
    e->refs = 1;
    const long id = next_++;
    entries_.emplace(id, std::move(e));
    return id;
}

void AutomationObjects::drop(long handle)
{
    // An unknown handle and a root are ignored. Erasing an entry also deletes its QObject when the
    // table owns it.
    const auto it = entries_.find(handle);
    if (it == entries_.end() || it->second->root)
        return;
    if (--it->second->refs <= 0)
        entries_.erase(it);
}

std::string AutomationObjects::text(Reached &at, const QVariant &value, bool &ok)
{
    ok = true;
    const QMetaType type = value.metaType();
    if (!value.isValid())
        return {};
    // The flag is tested rather than the pointer, so that a null object answers "" as a success
    // and does not go on to the conversions below. The reference keep takes is not noted in
    // at.passed: it goes with the handle to the caller, who gives it back through release.
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject *o = objectIn(value);
        return o ? automationHandleText(keep(o)) : std::string();
    }
    if (type == QMetaType::fromType<QDBusObjectPath>() && at.bus)
        return automationHandleText(keepPath(*at.bus, value.value<QDBusObjectPath>().path()));
    // This must come before the general conversion, which would write a bool as "true" or "false".
    if (type.id() == QMetaType::Bool)
        return value.toBool() ? "1" : "0";
    // Bytes are passed on unchanged; going through QString would decode them first.
    if (type.id() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    if (value.canConvert<QString>())
        return value.toString().toLatin1().toStdString();
    ok = false;
    return {};
}

std::string AutomationObjects::get(long object, std::string_view pathText)
{
    const auto path = AutomationPath::parse(pathText);
    std::string answer;
    Reached at;
    if (!path) {
        answer = automation::kReadFailed;
    } else if (Outcome o = walk(object, *path, path->call.members.size() - 1, at); o != Outcome::Done) {
        answer = o == Outcome::NoObject ? automation::kNoObject : automation::kReadFailed;
    } else {
        QVariant value;
        bool ok = step(at, path->call.last(), value);
        if (ok)
            answer = text(at, value, ok);
        if (!ok)
            answer = automation::kReadFailed;
    }
    // The drops wait until text() has run, because it may still need at.bus and may answer an
    // object met on the way. If that object had one reference from enter, text() makes it two, and
    // the drop here leaves the one the caller holds.
    for (long h : at.passed)
        drop(h);
    trace("get " + std::string(pathText) + " on " + automationHandleText(object) + " -> " + answer);
    return answer;
}

bool AutomationObjects::writeProperty(Reached &at, const HostedMember &member, std::string_view value)
{
    if (member.called)
        return false;
    // The value starts as text and is converted to the property's type when that is known, so "12"
    // written to an int property arrives as the number 12.
    QVariant v = latin1(value);
    if (at.object) {
        const QMetaObject *meta = at.object->metaObject();
        const int index = findProperty(meta, member.name);
        if (index < 0)
            return false;
        const QMetaProperty p = meta->property(index);
        return p.isWritable() && convertTo(v, p.metaType()) && p.write(at.object, v);
    }
    if (!at.bus)
        return false;
    const QMetaObject *meta = at.bus->metaObject();
    // convertTo changes v in place, so what is sent below is the converted value. A property the
    // meta-object does not list is no failure here: the text goes out as it is, and the service's
    // reply decides.
    if (const int index = findProperty(meta, member.name); index >= 0 && !convertTo(v, meta->property(index).metaType()))
        return false;
    const QString name = QString::fromStdString(member.name);
    // Set takes its third argument as a D-Bus variant, so v needs the QDBusVariant wrapping;
    // passed plainly it would go out under its own type.
    return answered(
        propertiesCall(*at.bus, "Set", {interfaceOf(*at.bus, name), name, QVariant::fromValue(QDBusVariant(v))}));
}

bool AutomationObjects::set(long object, std::string_view pathText, std::string_view value)
{
    const auto path = AutomationPath::parse(pathText);
    Reached at;
    // The chain stops at the first failure, so nothing is written unless the whole path was
    // reached. Handles taken before a failure are still dropped below.
    const bool ok = path && walk(object, *path, path->call.members.size() - 1, at) == Outcome::Done &&
                    writeProperty(at, path->call.last(), value);
    for (long h : at.passed)
        drop(h);
    trace("set " + std::string(pathText) + " on " + automationHandleText(object) + " to " + std::string(value) +
          (ok ? "" : " failed"));
    return ok;
}

bool AutomationObjects::call(long object, std::string_view pathText)
{
    const auto path = AutomationPath::parse(pathText);
    Reached at;
    bool ok = path && walk(object, *path, path->call.members.size() - 1, at) == Outcome::Done;
    if (ok) {
        QVariant value;
        // An answered object without a parent is taken over by keep and deleted by the drop below.
        // One that already had a handle gains a reference and loses it again, so its count ends
        // where it began.
        ok = step(at, path->call.last(), value);
        // An object the call answers is not kept: taken and let go at once.
        if (QObject *o = ok ? objectIn(value) : nullptr)
            at.passed.push_back(keep(o));
    }
    for (long h : at.passed)
        drop(h);
    trace("call " + std::string(pathText) + " on " + automationHandleText(object) + (ok ? "" : " failed"));
    return ok;
}

bool AutomationObjects::release(std::string_view handle, long count)
{
    const auto id = automationHandleOf(CLIP(handle));
    // False tells only of an unknown handle; a root answers true although nothing is dropped, and
    // so does a count of 0. With two references and a count of 5, the second drop erases the
    // entry, and the loop, which looks the handle up before each round, ends there.
    if (!id || !entries_.count(*id))
        return false;
    trace("release " + automationHandleText(*id) + " x" + std::to_string(count));
    // A root keeps its references, so a count stops at what there is to drop.
    for (long i = 0; i < count && entries_.count(*id) && !entries_.at(*id)->root; ++i)
        drop(*id);
    return true;
}

} // namespace tevo
