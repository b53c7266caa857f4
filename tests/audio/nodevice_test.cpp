// With no output device at all the layer opens nothing and the game's sound
// holder goes through a whole run without a sound and without harm. The
// program is run once for each way of having no device (--no-device=...).
#include "audio/AudioManager.h"
#include "fx/SfxHandler.h"

#include "support/OpenALConfig.h"
#include "support/Sound.h"
#include "support/WaveTest.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// The fixtures are valid sound files under the names the tests ask for, so a null source comes
// from the missing device and not from a missing file.
class NoDeviceTest : public ::testing::Test
{
  protected:
    NoDeviceTest() : work_("orbivane-audio")
    {
        writeSound("Tamrik-Connected.ogg", tone(2.5, 441, 0.3, 0.9), kOggVorbis);
        writeSound("youdie.wav", tone(0.3, 660, 0.4, 0.8), kWav16);
        writeSound("explo01.wav", noise(0.3, 0.6, 42), kWav16);
    }

    WorkFolder work_;
};

TEST_F(NoDeviceTest, LayerOpensNothingAndEveryCallReturns)
{
    // Asked to initialise at once, the factory hands back null when opening fails; asked not to,
    // it returns an unopened manager that the caller must destroy.
    EXPECT_EQ(cAudio::createAudioManager(true), nullptr) << "no default device to open";

    cAudio::IAudioManager *manager = cAudio::createAudioManager(false);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getAvailableDeviceName(0), "");
    EXPECT_FALSE(manager->initialize(manager->getAvailableDeviceName(0).c_str(), -1, 4));
    EXPECT_FALSE(manager->initialize(nullptr, 44100, 4));
    EXPECT_FALSE(manager->initialize("Wave File Writer", -1, 4));
    EXPECT_EQ(manager->create("discovery", "Tamrik-Connected.ogg", true), nullptr);
    EXPECT_EQ(manager->create("explo04", "explo01.wav", false), nullptr);
    manager->releaseAllSources();
    manager->shutDown();
    cAudio::destroyAudioManager(manager);
}

TEST_F(NoDeviceTest, GameStartsPlaysAndEndsWithoutSound)
{
    SfxHandler sfx;
    Settings s;
    sfx.setVol(s);
    sfx.init();
    EXPECT_EQ(sfx.musicSource, nullptr);
    EXPECT_EQ(sfx.youDieSource, nullptr);
    // The second game repeats every call after the first has already met null sources.
    for (int game = 0; game < 2; ++game) {
        sfx.beginmusic();
        for (int i = 0; i < 5; ++i)
            sfx.mediumExplo();
        sfx.YouDie();
    }
    // A failed create must leave no null handle in the pool, since the pool's entries are called
    // through later.
    EXPECT_TRUE(sfx.explosionSources.empty());
    sfx.kill();
    EXPECT_EQ(sfx.manager, nullptr);
    // This second kill runs with the manager already null.
    sfx.kill();
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    NoDevice how = NoDevice::UnknownDriver;
    // InitGoogleTest has removed its own flags by now, so anything left must be a device choice;
    // with none given, the unknown driver stands.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-device=unknown-driver") == 0) {
            how = NoDevice::UnknownDriver;
        } else if (std::strcmp(argv[i], "--no-device=wave-without-file") == 0) {
            how = NoDevice::WaveWithoutFile;
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    // OpenAL Soft reads its configuration once, so this must come before the first test; the
    // folder lasts until main returns.
    TempFolder process("orbivane-audio-none");
    useNoOutput(process.file("alsoft.conf"), how);
    return RUN_ALL_TESTS();
}
