// A hosted control for tests that records what its host asks of it: every
// get, set and call text in order, answers scripted per text, events
// scripted per call (raised during the call, with their parameters), and
// the parameters each event's handlers left (its completion's). Its widget
// is a line edit whose typed text the control keeps.
//
// Registered under "Tevo.RecordingControl" by registerRecordingControl();
// the same control is built as a component library
// (component/recording_component.cpp) under "TevoRec.Control".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/hosted/hosted_control.h"
#include "runtime/qt/qt_hosted.h"

namespace tevo::testing {

class RecordingControl : public HostedControl, public HostedWidgetProvider {
public:
    static constexpr const char *kProgId = "Tevo.RecordingControl";

    RecordingControl();
    ~RecordingControl() override;

    std::string get(const HostedCall &call) override;
    void set(const HostedCall &name, std::string_view value) override;
    void call(const HostedCall &call) override;
    void deactivate() override { log.push_back("deactivate"); }
    void update() override { log.push_back("update"); }
    bool edit(EditCommand c) override;
    QWidget *createWidget(QWidget *parent) override;

    // Raises an event now through the site (nothing when detached); its
    // completion appends the parameters to `written`.
    void raise(std::string name, int dispatchId, std::vector<std::string> params);

    std::vector<std::string> log;                       // "get X", "set X=V", "call X"
    std::map<std::string, std::string> answers;         // by the call's plain text
    std::map<std::string, HostedEvent> onCall;          // by the call's path: raised inside it
    std::vector<std::vector<std::string>> written;      // what handlers left, per event
    std::string typed;                                  // text typed in its widget
    // A call of "Wait" waits (yielding) until this turns false.
    bool holding = false;
    int insideWait = 0;
};

// The controls alive now, newest last (each removes itself when destroyed).
std::vector<RecordingControl *> &recordingControls();
void registerRecordingControl(ComponentRegistry &r, const std::string &progId = RecordingControl::kProgId);

} // namespace tevo::testing
