/*
 * Opens one output for the process, hands out sources on it and takes everything down again in
 * order. create first looks for a decoded sample in the bank, then opens the file and either
 * decodes it whole or streams it through the refill thread. The calls that touch the open device
 * or the sources hold mutex_, and liveManager holds the one claim on OpenAL's current context.
 */
#include "audio/OpenALManager.h"

#include "audio/SoundFile.h"
#include "audio/SoundSource.h"
#include "audio/StreamSource.h"

#include <AL/alext.h>

#include <atomic>
#include <cstring>

namespace cAudio
{

namespace
{

// The manager whose context is OpenAL's current one.
std::atomic<OpenALManager *> liveManager{nullptr};

} // namespace

OpenALManager::OpenALManager(const StreamOptions &options)
    : options_(options), streamer_(options.refillPeriod)
{
}

OpenALManager::~OpenALManager()
{
    shutDown();
}

std::string OpenALManager::getAvailableDeviceName(unsigned int index)
{
    // The plain device list names a device even when no backend can open
    // one, so the full list is asked for where the library has it.
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const ALCchar *names = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    if (!names)
        return std::string();
    // The list is a run of NUL-terminated names ended by an empty one.
    for (unsigned int i = 0; *names != '\0'; ++i) {
        if (i == index)
            return std::string(names);
        names += std::strlen(names) + 1;
    }
    return std::string();
}

bool OpenALManager::initialize(const char *deviceName, int outputFrequency, int eaxEffectSlots)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_)
        return false;
    // The claim is taken in one atomic step before the device is opened, so two managers cannot
    // both pass; each failure below gives it back.
    OpenALManager *none = nullptr;
    if (!liveManager.compare_exchange_strong(none, this))
        return false;

    device_ = alcOpenDevice(deviceName && *deviceName ? deviceName : nullptr);
    if (!device_) {
        liveManager.store(nullptr);
        return false;
    }
    // Room for two key and value pairs and the zero that ends the list, wherever the last pair
    // stops.
    ALCint attributes[5] = {0, 0, 0, 0, 0};
    int n = 0;
    if (outputFrequency > 0) {
        attributes[n++] = ALC_FREQUENCY;
        attributes[n++] = outputFrequency;
    }
    if (eaxEffectSlots > 0 && alcIsExtensionPresent(device_, "ALC_EXT_EFX")) {
        attributes[n++] = ALC_MAX_AUXILIARY_SENDS;
        attributes[n++] = eaxEffectSlots;
    }
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_)
            alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        liveManager.store(nullptr);
        return false;
    }
    streamer_.start(device_);
    return true;
}

IAudioSource *OpenALManager::create(const char * /*name*/, const char *filename, bool stream)
{
    // The name is only a label: the game opens many sources under one name
    // and relies on each being new, so it looks nothing up.
    if (!filename || !*filename)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!context_)
        return nullptr;

    std::unique_ptr<SoundSource> source;
    if (std::shared_ptr<Sample> sample = bank_.find(filename)) {
        source = std::make_unique<SampleSource>(std::move(sample));
    } else {
        std::unique_ptr<SoundFile> file = SoundFile::open(filename);
        if (!file)
            return nullptr;
        const double seconds = static_cast<double>(file->frames()) / file->sampleRate();
        // A file of 441000 frames at 44100 Hz lasts 10 seconds; it is streamed only if that was
        // asked for and 10 exceeds wholeFileSeconds.
        if (!stream || seconds <= options_.wholeFileSeconds) {
            std::shared_ptr<Sample> loaded = bank_.load(filename, *file);
            if (!loaded)
                return nullptr;
            source = std::make_unique<SampleSource>(std::move(loaded));
        } else {
            auto streamed = std::make_unique<StreamSource>(std::move(file), streamer_, options_);
            if (!streamed->ready())
                return nullptr;
            streamer_.add(streamed.get());
            source = std::move(streamed);
        }
    }
    if (!source->valid())
        return nullptr;
    sources_.push_back(std::move(source));
    return sources_.back().get();
}

void OpenALManager::releaseAllSources()
{
    std::lock_guard<std::mutex> lock(mutex_);
    releaseSourcesLocked();
}

// The caller holds mutex_, which one thread cannot lock twice; hence shutDown calls this and not
// releaseAllSources.
void OpenALManager::releaseSourcesLocked()
{
    // The streamer must let go of its plain pointers before the sources are freed. prune comes
    // last, as bank entries expire only once the sources have dropped their samples.
    streamer_.removeAll();
    sources_.clear();
    bank_.prune();
}

void OpenALManager::shutDown()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The thread stops first, and the sources go while the context still exists, since deleting
    // OpenAL buffers needs one.
    streamer_.stop();
    releaseSourcesLocked();
    if (context_) {
        if (alcGetCurrentContext() == context_)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
        // Reached only by a manager that held a device, so shutting down one that never opened
        // leaves another's claim alone.
        liveManager.store(nullptr);
    }
}

} // namespace cAudio
