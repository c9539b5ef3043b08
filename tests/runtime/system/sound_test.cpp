// Wave sounds: the silent default, names clipped and cut to 253 characters,
// blank names playing nothing, and the player slot handing back what it held.
#include "runtime/system/sound.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

TEST(Sound, NamesAreClippedAndCutAndTheDefaultIsSilent)
{
    playSound("ding.wav", soundAsync);   // silent default: nothing to see, nothing fails
    auto rec = std::make_shared<RecordingSoundPlayer>();
    installSoundPlayer(rec);
    playSound("ding.wav   ", soundAsync);
    playSound(std::string(300, 'w'), 0);
    playSound("   ", soundAsync);
    EXPECT_EQ(installSoundPlayer(nullptr), rec);
    playSound("after.wav", soundAsync);
    const auto played = rec->played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "ding.wav");
    EXPECT_EQ(played[0].flags, soundAsync);
    EXPECT_EQ(played[1].name, std::string(253, 'w'));
    EXPECT_EQ(played[1].flags, 0u);
}

} // namespace
} // namespace tevo
