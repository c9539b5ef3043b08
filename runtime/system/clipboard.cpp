// The current clipboard service and the in-memory clipboard, which holds
// either a text or an image.
#include "runtime/system/clipboard.h"

namespace tevo {

namespace {

// Hands out the process's current clipboard service and provides one that lives in memory. The
// shared pointer is copied and swapped under one mutex, while each memory clipboard guards its
// contents with its own.
struct Current {
    std::mutex mutex;
    std::shared_ptr<ClipboardService> service = std::make_shared<MemoryClipboard>();
};

Current &current()
{
    static Current c;
    return c;
}

} // namespace

std::string MemoryClipboard::text() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return text_;
}

void MemoryClipboard::setText(std::string_view text)
{
    std::lock_guard<std::mutex> hold(mutex_);
    text_ = text;
    // Dropped under the same lock that sets the text, so no reader finds both.
    image_.reset();
}

std::optional<ClipboardImage> MemoryClipboard::image() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return image_;
}

void MemoryClipboard::setImage(const ClipboardImage &image)
{
    std::lock_guard<std::mutex> hold(mutex_);
    image_ = image;
    text_.clear();
}

std::shared_ptr<ClipboardService> clipboard()
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.service;
}

std::shared_ptr<ClipboardService> installClipboard(std::shared_ptr<ClipboardService> service)
{
    if (!service) service = std::make_shared<MemoryClipboard>();
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    // After the swap the parameter holds the previous service, which is what the caller gets back.
    c.service.swap(service);
    return service;
}

} // namespace tevo
