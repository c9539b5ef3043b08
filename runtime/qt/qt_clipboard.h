// The clipboard service of the program: the system clipboard through
// QClipboard, text as Latin-1 (the runtime's text) and window pictures as
// images. GUI thread only; installed by the program beside the view.
#pragma once

#include "runtime/system/clipboard.h"

namespace tevo {

class QtClipboard : public ClipboardService {
public:
    std::string text() const override;
    void setText(std::string_view text) override;
    std::optional<ClipboardImage> image() const override;
    void setImage(const ClipboardImage &image) override;
};

} // namespace tevo
