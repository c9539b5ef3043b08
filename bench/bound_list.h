// A list window as a procedure builds one for the list benchmarks: a browse
// over one file in its first key's order, showing `pageRows` rows of the
// fields named, bound to the list enhancement by B (VantryBinding or a
// benchmark's own binding). The window is the definition "P1$QUICKWINDOW"
// of `module`, whose list "?Browse:1" shows the queue "Queue:Browse" of
// rows R (the fields, then MARK and VIEWPOSITION). The layout's INI file
// is kept in the set's folder and removed with the list.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/browse.h"
#include "framework/filemanager.h"
#include "framework/windowmanager.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"

namespace tevo::bench {

template <class R, class B>
struct BoundList {
    std::string ini;
    WindowManager wm;
    Window w;
    TypedQueue<R> rows;
    BrowseClass list;
    B binding;

    BoundList(const std::string &folder, FileManager &file, std::string_view module, const std::string &procedure,
              RecordLayout layout, std::initializer_list<const char *> fields, int pageRows)
        : ini(folder + "/tevomain.INI"), wm{procedure}, w{windowDef(module, "P1$QUICKWINDOW"), procedure},
          rows{std::move(layout)}, binding(procedure, ini)
    {
        w.bindQueue("Queue:Browse", rows);
        list.Init(w.feq("?Browse:1"), "VIEWPOSITION", ViewDef{&file, {}}, rows, nullptr, wm);
        list.PageRows = pageRows;
        wm.Open(w);
        list.AddSortOrder(0);
        for (const char *f : fields)
            list.AddField(f, f);
        list.Reset(true);
        binding.Attach(wm, list, rows, w, w.feq("?Browse:1"));
    }
    ~BoundList()
    {
        wm.Kill();
        std::filesystem::remove(ini);
    }
    BoundList(const BoundList &) = delete;
    BoundList &operator=(const BoundList &) = delete;
};

} // namespace tevo::bench
