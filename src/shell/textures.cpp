#include "shell/textures.h"

#include "shell/globals.h"

#include <climits>
#include <string>
#include <unistd.h>
#include <unordered_map>

// getTexture resolves the file name with realpath on every call, a string of
// system calls that cost more than the rest of a frame's update. The name a
// loaded texture is kept under is remembered per working directory and file
// name and looked up directly; whatever is not found that way (a new device,
// a missing file) goes through getTexture as before.
irr::video::ITexture *gameTexture(const char *file)
{
    static std::unordered_map<std::string, irr::io::path> loadedAs;

    char folder[PATH_MAX];
    std::string key = ::getcwd(folder, sizeof folder) ? folder : "";
    key += '\n';
    key += file;

    const auto known = loadedAs.find(key);
    if (known != loadedAs.end())
        if (irr::video::ITexture *texture = driver->findTexture(known->second))
            return texture;

    irr::video::ITexture *texture = driver->getTexture(file);
    if (texture)
        loadedAs[key] = texture->getName().getPath();
    return texture;
}
