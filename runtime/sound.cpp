// The process-wide sound player and the name rule of playSound.
#include "runtime/sound.h"

#include <atomic>

#include "runtime/strfuncs.h"

namespace tevo {

namespace {

// Passes sound requests to the current player, held in an atomic pointer that starts at the silent
// one.
constexpr std::size_t maxSoundName = 253;

SilentSoundPlayer silentPlayer;
std::atomic<SoundPlayer *> currentPlayer{&silentPlayer};

} // namespace

void RecordingSoundPlayer::play(const std::string &name, unsigned flags)
{
    // played() copies the list under this same lock, so its caller gets a snapshot.
    std::lock_guard lock(mutex_);
    played_.push_back({name, flags});
}

std::vector<RecordingSoundPlayer::Played> RecordingSoundPlayer::played() const
{
    std::lock_guard lock(mutex_);
    return played_;
}

void setSoundPlayer(SoundPlayer *player)
{
    // Swapping nullptr for silentPlayer lets playSound call through the pointer without a test.
    currentPlayer.store(player ? player : &silentPlayer);
}

void playSound(std::string_view name, unsigned flags)
{
    const std::string_view clipped = CLIP(name);
    if (clipped.empty())
        return;
    currentPlayer.load()->play(std::string(clipped.substr(0, maxSoundName)), flags);
}

} // namespace tevo
