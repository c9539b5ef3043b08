// Wave sounds played by name. One process-wide player does the playing,
// held in a service slot (message_services.h) like the beeper: the default
// one is silent, a recording one lets tests see what was asked, and a
// player with real output can be installed by the program. Installing
// nullptr puts a fresh silent player back. Safe from any OS thread.
//
// Playing never reports anything to the caller: a sound that cannot be
// played is ignored, as the callers expect.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

// Flags of playSound.
constexpr unsigned soundAsync = 1;   // return at once; the sound plays on

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string &name, unsigned flags) = 0;
};

// Plays nothing.
class SilentSoundPlayer : public SoundPlayer {
public:
    void play(const std::string &, unsigned) override {}
};

// Keeps every request, in order; safe to use from several threads.
class RecordingSoundPlayer : public SoundPlayer {
public:
    struct Played {
        std::string name;
        unsigned flags = 0;
    };
    void play(const std::string &name, unsigned flags) override;
    std::vector<Played> played() const;

private:
    mutable std::mutex mutex_;
    std::vector<Played> played_;
};

std::shared_ptr<SoundPlayer> soundPlayer();
// Answers the player it replaced.
std::shared_ptr<SoundPlayer> installSoundPlayer(std::shared_ptr<SoundPlayer> player);

// Plays the wave file `name` without trailing blanks, cut to 253 characters.
// A blank name plays nothing.
void playSound(std::string_view name, unsigned flags);

} // namespace tevo
