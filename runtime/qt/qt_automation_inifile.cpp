// "Tevo.IniFile" and its section objects (qt_automation_inifile.h) over
// the runtime's IniFile.
#include "runtime/qt/qt_automation_inifile.h"

#include <mutex>
#include <string>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/ini.h"

namespace tevo {

namespace {

// toLatin1 cannot carry a character outside Latin-1, so text converted here and read back through
// fromLatin1 may differ from what the caller passed.
std::string latin1(const QString &s) { return s.toLatin1().toStdString(); }
QString fromLatin1(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

} // namespace

AutomationIniFile::AutomationIniFile(QObject *parent) : QObject(parent) {}

AutomationIniFile::~AutomationIniFile() = default;

void AutomationIniFile::setFileName(const QString &name)
{
    fileName_ = name;
    // A blank name lets go of the file: from then on reads answer their fallback and writes answer
    // false. Only the trimmed name reaches IniFile, while FileName reads back as given. Section
    // objects made earlier hold their own reference, so they stay on the old file.
    file_ = name.trimmed().isEmpty() ? nullptr : std::make_shared<IniFile>(latin1(name.trimmed()));
}

QString AutomationIniFile::ReadValue(const QString &section, const QString &key, const QString &fallback) const
{
    return file_ ? fromLatin1(file_->read(latin1(section), latin1(key), latin1(fallback))) : fallback;
}

bool AutomationIniFile::WriteValue(const QString &section, const QString &key, const QString &value)
{
    return file_ && file_->write(latin1(section), latin1(key), latin1(value));
}

bool AutomationIniFile::RemoveKey(const QString &section, const QString &key)
{
    return file_ && file_->removeKey(latin1(section), latin1(key));
}

QObject *AutomationIniFile::Section(const QString &name) const
{
    return file_ ? new AutomationIniSection(file_, name) : nullptr;
}

AutomationIniSection::AutomationIniSection(std::shared_ptr<IniFile> file, QString name)
    : file_(std::move(file)), name_(std::move(name))
{
}

int AutomationIniSection::count() const { return int(file_->readSection(latin1(name_)).size()); }

QString AutomationIniSection::KeyAt(int i) const
{
    const auto entries = file_->readSection(latin1(name_));
    // The test for i >= 1 comes before the cast, which would turn a negative i into a huge index.
    // KeyAt(1) is entries[0]; with three keys, KeyAt(4) is "". Because the section is read anew, a
    // key removed between two calls shifts the numbers after it.
    return i >= 1 && std::size_t(i) <= entries.size() ? fromLatin1(entries[std::size_t(i) - 1].key) : QString();
}

QString AutomationIniSection::Value(const QString &key) const
{
    return fromLatin1(file_->read(latin1(name_), latin1(key)));
}

void registerStandardAutomation()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The object is made without a parent, so AutomationObjects::create, which puts it in an
        // owning entry, deletes it with that entry.
        ComponentRegistry::instance().addAutomation("Tevo.IniFile", [] { return new AutomationIniFile; });
    });
}

} // namespace tevo
