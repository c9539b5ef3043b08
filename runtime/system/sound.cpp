// The process-wide sound player and the name rule of playSound.
#include "runtime/system/sound.h"

#include "runtime/dialogs/message_services.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Passes sound names to whichever player the process-wide slot holds. playSound trims and cuts the
// name, then plays through a shared_ptr of its own, so a player replaced meanwhile lives until
// that call ends.
constexpr std::size_t maxSoundName = 253;

ServiceSlot<SoundPlayer, SilentSoundPlayer> &slot()
{
    static ServiceSlot<SoundPlayer, SilentSoundPlayer> s;
    return s;
}

} // namespace

void RecordingSoundPlayer::play(const std::string &name, unsigned flags)
{
    std::lock_guard lock(mutex_);
    played_.push_back({name, flags});
}

std::vector<RecordingSoundPlayer::Played> RecordingSoundPlayer::played() const
{
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so later requests do not change the caller's list.
    return played_;
}

std::shared_ptr<SoundPlayer> soundPlayer()
{
    return slot().get();
}

std::shared_ptr<SoundPlayer> installSoundPlayer(std::shared_ptr<SoundPlayer> player)
{
    return slot().install(std::move(player));
}

void playSound(std::string_view name, unsigned flags)
{
    const std::string_view clipped = CLIP(name);
    // Tested after CLIP, so a name of blanks counts as empty.
    if (clipped.empty())
        return;
    soundPlayer()->play(std::string(clipped.substr(0, maxSoundName)), flags);
}

} // namespace tevo
