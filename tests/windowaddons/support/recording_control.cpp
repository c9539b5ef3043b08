// The recording fake control (recording_control.h).
#include "tests/windowaddons/support/recording_control.h"

#include <QLineEdit>
#include <algorithm>

#include "runtime/threads/threads.h"

namespace tevo::testing {

// Fakes a hosted control by logging gets, sets, calls and edits in order and answering gets from a
// scripted map. A set feeds later gets of the same text, and a call can raise a scripted event
// before its return is logged. The constructor and destructor keep the shared list of live
// controls current.
std::vector<RecordingControl *> &recordingControls()
{
    static std::vector<RecordingControl *> all;
    return all;
}

RecordingControl::RecordingControl() { recordingControls().push_back(this); }

RecordingControl::~RecordingControl()
{
    auto &all = recordingControls();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::string RecordingControl::get(const HostedCall &call)
{
    log.push_back("get " + call.text());
    auto it = answers.find(call.text());
    return it == answers.end() ? std::string() : it->second;
}

void RecordingControl::set(const HostedCall &name, std::string_view value)
{
    log.push_back("set " + name.text() + "=" + std::string(value));
    answers[name.text()] = std::string(value);
}

void RecordingControl::call(const HostedCall &call)
{
    log.push_back("call " + call.text());
    if (call.path() == "Wait") {
        // A count, since the wait yields and a second Wait can enter before the first leaves,
        // making it 2.
        ++insideWait;
        waitUntil([this] { return !holding; });
        --insideWait;
    }
    // Raised before the "returned" entry, so requests a handler makes during the raise are logged
    // between "call X" and "returned X".
    if (auto it = onCall.find(call.path()); it != onCall.end())
        raise(it->second.name, it->second.dispatchId, it->second.params);
    log.push_back("returned " + call.text());
}

bool RecordingControl::edit(EditCommand c)
{
    log.push_back("edit " + std::to_string(int(c)));
    return true;
}

void RecordingControl::raise(std::string name, int dispatchId, std::vector<std::string> params)
{
    if (!site())
        return;
    // The completion holds a bare pointer to this control, which must still exist when it runs.
    site()->raise(HostedEvent{std::move(name), dispatchId, std::move(params),
                              [this](const std::vector<std::string> &left) { written.push_back(left); }});
}

QWidget *RecordingControl::createWidget(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // Qt emits textEdited for user edits but not for setText, so text set by program leaves
    // `typed` unchanged.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString &t) { typed = t.toStdString(); });
    return edit;
}

void registerRecordingControl(ComponentRegistry &r, const std::string &progId)
{
    r.add(progId, [] { return std::make_unique<RecordingControl>(); });
}

} // namespace tevo::testing
