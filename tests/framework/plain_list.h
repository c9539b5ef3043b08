// PlainList: the smallest list a test procedure needs, as a window
// component over one file's records in one key's order (until BrowseClass
// serves the tests): refilled from the file on Reset, the buffer kept as
// it was; the highlighted row read again into the buffer by its key on
// Update; each of its buttons calls the window manager's
// Run(number, request) with the record in the buffer (an insert on a
// cleared buffer), noting the answer, and redisplays; "?SELECT:2" ends the
// window with 1, the highlighted record left in the buffer.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/filemanager.h"
#include "framework/requests.h"
#include "framework/windowcomponent.h"
#include "framework/windowmanager.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"

namespace tevo::testing {

template <class Rec>
struct PlainList : WindowComponent {
    struct Call {
        int number;    // the update form's number
        int request;
    };

    WindowManager &wm;
    FileManager &file;
    int key;
    TypedQueue<Rec> rows;
    Window *w = nullptr;
    std::map<std::string, Call> buttons{{"?INSERT:3", {1, Request::Insert}},
                                        {"?CHANGE:3", {1, Request::Change}},
                                        {"?DELETE:3", {1, Request::Delete}}};
    std::vector<int> answers;   // what each form call answered

    PlainList(WindowManager &m, FileManager &f, const RecordLayout &layout, int byKey)
        : wm(m), file(f), key(byKey), rows(layout)
    {
    }

    Rec &buffer() { return *reinterpret_cast<Rec *>(file.Buffer()); }

    void Reset(bool) override
    {
        const int list = w->feq("?BROWSE:1");
        const int selected = std::max(1, int(w->prop(list, Prop::Selected).number().toInt64()));
        const auto kept = file.SaveBuffer();
        rows.free();
        file.Set(key);
        while (file.Next() == Level::Benign) {
            rows.buffer() = buffer();
            rows.add();
        }
        file.RestoreBuffer(kept);
        w->display(list);
        w->setProp(list, Prop::Selected, std::min(selected, int(rows.records())));
    }
    void Update() override
    {
        if (w->list(w->feq("?BROWSE:1"))->fetchSelected()) {
            buffer() = rows.buffer();
            file.Fetch(key);   // the highlighted record read again, as a change needs
        }
    }
    bool TakeEvent(const Event &e) override
    {
        if (e.code != event::Accepted)
            return false;
        const std::string label = w->at(e.control).label;
        if (auto it = buttons.find(label); it != buttons.end()) {
            wm.Update();
            if (it->second.request == Request::Insert)
                file.ClearBuffer();
            answers.push_back(wm.Run(it->second.number, it->second.request));
            wm.Reset(true);
            return true;
        }
        if (label == "?SELECT:2") {
            wm.Update();
            wm.SetResponse(Response::Completed);
            return true;
        }
        return false;
    }
};

} // namespace tevo::testing
