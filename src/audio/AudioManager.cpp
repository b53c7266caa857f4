#include "audio/AudioManager.h"

#include "audio/OpenALManager.h"

#include <new>

namespace cAudio
{

IAudioManager *createAudioManager(bool initializeDefault)
{
    OpenALManager *manager = new (std::nothrow) OpenALManager();
    if (manager && initializeDefault && !manager->initialize(nullptr, -1, 4)) {
        delete manager;
        return nullptr;
    }
    return manager;
}

void destroyAudioManager(IAudioManager *manager)
{
    // Deleting shuts the manager down first, should the caller not have.
    delete manager;
}

} // namespace cAudio
