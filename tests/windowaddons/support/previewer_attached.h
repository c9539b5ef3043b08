// The runtime preview with the paging class attached, as an outside preview
// procedure attaches it: hooked once the window is open, killed before it
// closes, and the events the preview leaves alone written down.
#pragma once

#include <vector>

#include "runtime/qt/qt_preview.h"
#include "windowaddons/morda_previewer.h"

namespace tevo::testing {

struct AttachedPreview {
    PageModel model;
    MordaPreviewerClass previewer;
    std::vector<int> handedOn;   // the procedures' own events that reached the preview
    bool killed = false;
    PreviewOptions options;

    explicit AttachedPreview(int pages)
    {
        model.pages.resize(std::size_t(pages));
        options.iniFile = "";
        options.opened = [this](Window &w) {
            previewer.Init(w.feq("?PageList"), model.count());
            previewer.SubclassControl(w.feq("?PageList"));
            previewer.SubclassControl(w.feq("?Page"));
        };
        options.closing = [this](Window &) {
            previewer.Kill();
            killed = true;
        };
        options.event = [this](Window &, const Event &e) {
            if (e.code >= event::User)
                handedOn.push_back(e.code);
        };
    }
    AttachedPreview(const AttachedPreview &) = delete;
    AttachedPreview &operator=(const AttachedPreview &) = delete;
};

} // namespace tevo::testing
