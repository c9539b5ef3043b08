// Sounds: beep(kind) through a service the Qt view replaces.
//
// Until another is installed the service is a recorder, which is also
// what tests read: it keeps the most recent kHeardLimit beeps and makes no
// sound. Installing nullptr puts a fresh recorder back. Safe from any OS
// thread.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace tevo {

enum class BeepKind { Default, Information, Question, Exclamation, Stop };

class BeepService {
public:
    virtual ~BeepService() = default;
    virtual void beep(BeepKind kind) = 0;
};

class BeepRecorder : public BeepService {
public:
    static constexpr std::size_t kHeardLimit = 256;
    void beep(BeepKind kind) override;
    std::vector<BeepKind> heard() const;

private:
    mutable std::mutex mutex_;
    std::vector<BeepKind> heard_;
};

void beep(BeepKind kind = BeepKind::Default);
std::shared_ptr<BeepService> beeper();
// Answers the service it replaced.
std::shared_ptr<BeepService> installBeeper(std::shared_ptr<BeepService> service);

} // namespace tevo
