// The clipboard's text, through a service the window layer may replace.
//
// One service is current for the whole process. Until another is installed
// it is an in-memory clipboard, which is also what tests use: text set is
// the text read, and nothing leaves the process. Installing nullptr puts a
// fresh in-memory clipboard back. The current service is fetched and
// swapped under a mutex; a caller keeps the service it fetched alive for as
// long as it holds it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tevo {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
};

class MemoryClipboard : public ClipboardService {
public:
    std::string text() const override;
    void setText(std::string_view text) override;

private:
    mutable std::mutex mutex_;
    std::string text_;
};

std::shared_ptr<ClipboardService> clipboard();
// Answers the service it replaced.
std::shared_ptr<ClipboardService> installClipboard(std::shared_ptr<ClipboardService> service);

} // namespace tevo
