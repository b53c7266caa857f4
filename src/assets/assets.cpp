/*
 * Finds asset files, decides once whether each may be used, and loads models on the strength of
 * that verdict. A name is resolved against the working directory first and the data folder second,
 * then its bytes are checked and the result is kept in a shared map. Later load failures can turn
 * a good verdict bad. The data folder should be set before the first lookup, since it decides
 * which path a name stands for.
 */
#include "assets/assets.h"

#include "assets/asset_check.h"
#include "audio/SoundFile.h"
#include "files/read_file.h"
#include "shell/globals.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// Nothing the game loads comes near this; a larger file is not read whole.
constexpr std::size_t maxAssetBytes = std::size_t(1) << 30;

std::string &dataFolderName()
{
    static std::string folder;
    return folder;
}

// Per working directory and file name (assetKey).
std::unordered_map<std::string, bool> &verdicts()
{
    static std::unordered_map<std::string, bool> known;
    return known;
}

bool isSound(const std::string &file)
{
    const std::size_t dot = file.find_last_of('.');
    const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
    return ext == ".wav" || ext == ".ogg";
}

// Read through the reader that never blocks on a FIFO or a device.
std::string readWhole(const char *file, std::string &bytes)
{
    std::error_code error;
    // A dangling link fails exists() but passes is_symlink(), so it goes on to the reader and gets
    // that reader's reason instead of "missing".
    if (!std::filesystem::exists(file, error) && !std::filesystem::is_symlink(file, error))
        return "missing";
    std::string reason;
    return read_regular_file(file, maxAssetBytes, bytes, reason) ? "" : reason;
}

const std::uint8_t *bytesOf(const std::string &bytes)
{
    return reinterpret_cast<const std::uint8_t *>(bytes.data());
}

// Returns "" when the file may be used, otherwise the reason. Sounds are read whole too, so the
// size limit applies to them before the decoder opens the path.
std::string problemWith(const char *file)
{
    const std::string path = assetPath(file);
    std::string bytes;
    if (std::string problem = readWhole(path.c_str(), bytes); !problem.empty())
        return problem;
    if (isSound(file))
        return cAudio::SoundFile::open(path) ? "" : "not a mono or stereo sound file that can be read";
    return assetcheck::fault(file, bytesOf(bytes), bytes.size());
}

} // namespace

void useDataFolder(std::string folder)
{
    dataFolderName() = std::move(folder);
}

const std::string &dataFolder()
{
    return dataFolderName();
}

std::string assetPath(const char *file)
{
    const std::string &folder = dataFolder();
    std::error_code error;
    // exists() follows links: a dangling one is as good as no file at all.
    if (folder.empty() || file[0] == '/' || std::filesystem::exists(file, error))
        return file;
    // With folder "/data", "media/a.png" becomes "/data/media/a.png", whether or not that file
    // exists.
    return (std::filesystem::path(folder) / file).string();
}

std::string assetKey(const char *file)
{
    // A relative path means another file after a change of directory, so the directory is part of
    // the key.
    char folder[PATH_MAX];
    std::string key = ::getcwd(folder, sizeof folder) ? folder : "";
    key += '\n';
    key += assetPath(file);
    return key;
}

bool assetUsable(const char *file)
{
    const std::string key = assetKey(file);
    const auto known = verdicts().find(key);
    if (known != verdicts().end())
        return known->second;
    const std::string problem = problemWith(file);
    if (problem == "missing")
        std::fprintf(stderr, "orbivane: asset file missing: %s\n", file);
    else if (!problem.empty())
        std::fprintf(stderr, "orbivane: asset file not used: %s: %s\n", file, problem.c_str());
    // Bad verdicts are stored as well, so the file is read and its problem printed once per key; a
    // later change on disk goes unnoticed.
    verdicts()[key] = problem.empty();
    return problem.empty();
}

void assetUnloadable(const char *file)
{
    // An unknown key is inserted as false, so the message appears only when an earlier good
    // verdict is overturned.
    bool &usable = verdicts()[assetKey(file)];
    if (usable)
        std::fprintf(stderr, "orbivane: asset file could not be loaded: %s\n", file);
    usable = false;
}

void assetNotUsed(const char *file, const std::string &why)
{
    bool &usable = verdicts()[assetKey(file)];
    if (usable)
        std::fprintf(stderr, "orbivane: asset file not used: %s: %s\n", file, why.c_str());
    usable = false;
}

irr::scene::IAnimatedMesh *gameMesh(const char *name)
{
    if (!assetUsable(name))
        return nullptr;
    const std::string path = assetPath(name);
    const char *file = path.c_str();
    if (irr::scene::IAnimatedMesh *known = smgr->getMeshCache()->getMeshByName(file))
        return known;

    // The engine's model reader loads the textures its materials name, looking
    // for each first as named and then beside the model.
    std::string bytes;
    // The verdict keeps neither bytes nor texture names, so the model is read and checked again to
    // collect them.
    std::vector<assetcheck::NamedTexture> textures;
    if (!readWhole(file, bytes).empty() ||
        !assetcheck::fault(file, bytesOf(bytes), bytes.size(), &textures).empty()) {
        assetUnloadable(name);
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    bool leftOut = false;
    for (const assetcheck::NamedTexture &texture : textures) {
        // Both places the engine would try are checked; one unusable file at either is enough to
        // blank the name, while absent files are skipped.
        for (const std::filesystem::path &place :
             {std::filesystem::path(texture.name), folder / std::filesystem::path(texture.name).filename()}) {
            std::error_code error;
            if (!texture.name.empty() && std::filesystem::exists(place, error) &&
                !assetUsable(place.lexically_normal().c_str())) {
                // A zero over the first character makes the name empty without moving any byte, so
                // the chunk lengths still hold.
                bytes[texture.offset] = 0;
                leftOut = true;
            }
        }
    }

    irr::scene::IAnimatedMesh *mesh = nullptr;
    if (!leftOut) {
        mesh = smgr->getMesh(file);
    } else {
        auto *copy = new irr::c8[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), copy);
        // The final true hands the array to the memory file, which frees it with delete[]. Passing
        // the model's own path keeps its extension for choosing the reader and its name for the
        // mesh cache.
        irr::io::IReadFile *memory = device->getFileSystem()->createMemoryReadFile(
            copy, static_cast<irr::s32>(bytes.size()), file, true);
        mesh = smgr->getMesh(memory);
        memory->drop();
    }
    if (!mesh)
        assetUnloadable(name);
    return mesh;
}
