// Wave sounds played by name. One process-wide player does the playing; the
// default one is silent, a recording one lets tests see what was asked, and
// a player with real output can be installed by the program.
//
// Playing never reports anything to the caller: a sound that cannot be
// played is ignored, as the callers expect.
#pragma once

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

// Makes `player` the one in use (nullptr: the silent default). The player
// must outlive its use; the caller keeps ownership.
void setSoundPlayer(SoundPlayer *player);

// Plays the wave file `name` without trailing blanks, cut to 253 characters.
// A blank name plays nothing.
void playSound(std::string_view name, unsigned flags);

} // namespace tevo
