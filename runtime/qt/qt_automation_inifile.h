// "Tevo.IniFile": the program's settings files as an automation object, so
// an outside library or a script reads and writes them by name through an
// automation host, with "Section(name)" answering an object of its own.
//
// Invariants:
// - Every read and write goes through IniFile, so its rules hold: a value
//   the file cannot hold (a line break) is refused and the file left as it
//   was, and writers in other processes keep their changes.
// - A section object reads the file afresh at each call; it answers the
//   keys as they stand, not as they stood when it was made.
// - Texts are Latin-1 like every text of the program.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace tevo {

class IniFile;

class AutomationIniFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)

public:
    explicit AutomationIniFile(QObject *parent = nullptr);
    ~AutomationIniFile() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString &name);

    // The key's value, or fallback when the file, section or key is missing.
    Q_INVOKABLE QString ReadValue(const QString &section, const QString &key, const QString &fallback) const;
    // False when the file refused the value or name, or no file is named.
    Q_INVOKABLE bool WriteValue(const QString &section, const QString &key, const QString &value);
    Q_INVOKABLE bool RemoveKey(const QString &section, const QString &key);
    // A new section object (without a parent: its caller owns it); nullptr
    // when no file is named.
    Q_INVOKABLE QObject *Section(const QString &name) const;

private:
    QString fileName_;
    std::shared_ptr<IniFile> file_;
};

class AutomationIniSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name CONSTANT)
    Q_PROPERTY(int Count READ count)

public:
    AutomationIniSection(std::shared_ptr<IniFile> file, QString name);

    QString name() const { return name_; }
    int count() const;
    // The name of key i, counted from 1; "" outside 1 to Count.
    Q_INVOKABLE QString KeyAt(int i) const;
    Q_INVOKABLE QString Value(const QString &key) const;

private:
    std::shared_ptr<IniFile> file_;
    QString name_;
};

// Registers the program's own automation classes ("Tevo.IniFile") with the
// component registry, once per process.
void registerStandardAutomation();

} // namespace tevo
