// The clipboard's text and images, through a service the window layer may
// replace.
//
// One service is current for the whole process. Until another is installed
// it is an in-memory clipboard, which is also what tests use: what is set
// is what is read, and nothing leaves the process. The program installs
// the system clipboard (runtime/qt/qt_clipboard.h). Installing nullptr puts
// a fresh in-memory clipboard back. The current service is fetched and
// swapped under a mutex; a caller keeps the service it fetched alive for as
// long as it holds it.
//
// Invariant: the clipboard holds one thing at a time; text set replaces an
// image and an image set replaces the text.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

// A window's picture as the clipboard holds it.
struct ClipboardImage {
    std::string source;                 // the caption (else the procedure) of the window it shows
    int width = 0;                      // pixels
    int height = 0;
    // width × height pixels, row by row, as 0xAARRGGBB; empty when no view
    // put the window on a screen (headless: the request alone is kept).
    std::vector<std::uint32_t> argb;

    std::uint32_t pixel(int x, int y) const
    {
        return argb.empty() ? 0u : argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    // The image held; none when the clipboard holds no image.
    virtual std::optional<ClipboardImage> image() const = 0;
    virtual void setImage(const ClipboardImage &image) = 0;
};

class MemoryClipboard : public ClipboardService {
public:
    std::string text() const override;
    void setText(std::string_view text) override;
    std::optional<ClipboardImage> image() const override;
    void setImage(const ClipboardImage &image) override;

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::optional<ClipboardImage> image_;
};

std::shared_ptr<ClipboardService> clipboard();
// Answers the service it replaced.
std::shared_ptr<ClipboardService> installClipboard(std::shared_ptr<ClipboardService> service);

} // namespace tevo
