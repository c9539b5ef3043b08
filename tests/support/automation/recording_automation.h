// The recording automation object of the automation host's tests: every
// call and write is recorded with its arguments, properties answer what was
// set, and the registered ProgIDs can also refuse creation or hang.
//
// "Tevo.Recording" makes one, named "Recording" and its number since the
// log was last cleared (children add ".Kid" or "." and the item's name);
// "Tevo.Refusing" refuses (its factory answers
// nullptr); "Tevo.Stalling" holds the host thread in its factory until the
// gate opens, then makes "Stalled". Made objects and their destruction are
// recorded too, so a test sees what the host made and that it went.
//
// Invariants:
// - The log is process-wide and safe from any thread; entries keep the
//   order in which the host thread served them.
// - Busy(n) and Hang(n) keep the host thread n hundredths of a second, and
//   Stall() until the gate opens; the most calls ever seen inside the
//   object at once is kept (mostAtOnce).
// - The gate is closed by clearLog and opened by openGate, from any thread.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <string>
#include <vector>

namespace tevo::testing {

class RecordingAutomation : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int Count READ count WRITE setCount)
    Q_PROPERTY(double Amount READ amount WRITE setAmount)
    Q_PROPERTY(bool Flag READ flag WRITE setFlag)
    Q_PROPERTY(QString Name READ name)
    Q_PROPERTY(QObject *Kid READ kid)

public:
    explicit RecordingAutomation(QString name, QObject *parent = nullptr);
    ~RecordingAutomation() override;

    QString text() const { return reading("Text", text_); }
    void setText(const QString &v) { writing("Text", text_, v); }
    int count() const { return reading("Count", count_); }
    void setCount(int v) { writing("Count", count_, v); }
    double amount() const { return reading("Amount", amount_); }
    void setAmount(double v) { writing("Amount", amount_, v); }
    bool flag() const { return reading("Flag", flag_); }
    void setFlag(bool v) { writing("Flag", flag_, v); }
    QString name() const { return name_; }
    // A child of this object, the same each time.
    QObject *kid();

    Q_INVOKABLE QString Echo(const QString &text);
    Q_INVOKABLE int Add(int a, int b);
    Q_INVOKABLE void Note(const QString &a, const QString &b);
    // A new object without a parent each time: the host owns it.
    Q_INVOKABLE QObject *Item(const QString &name);
    Q_INVOKABLE QObject *Self() { return this; }
    Q_INVOKABLE void Busy(int hundredths);
    Q_INVOKABLE int Hang(int hundredths);
    Q_INVOKABLE void Stall();

    static void registerProgIds();
    static std::vector<std::string> log();
    static void clearLog();
    static int mostAtOnce();
    static void openGate();

private:
    void record(const QString &line) const;
    template <class T>
    T reading(const char *name, const T &field) const
    {
        record(QString("read ") + name);
        return field;
    }
    template <class T>
    void writing(const char *name, T &field, const T &value)
    {
        record(QString("set %1=%2").arg(QString::fromLatin1(name), QVariant::fromValue(value).toString()));
        field = value;
    }
    void stay(const char *what, int hundredths);

    QString name_;
    QString text_;
    int count_ = 0;
    double amount_ = 0;
    bool flag_ = false;
    RecordingAutomation *kid_ = nullptr;
};

} // namespace tevo::testing
