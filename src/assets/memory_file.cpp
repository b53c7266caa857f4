/*
 * Keeps written bytes in a string with a cursor that write advances and seek moves freely, past
 * the end too.
 */
#include "assets/memory_file.h"

irr::s32 MemoryWriteFile::write(const void *buffer, irr::u32 sizeToWrite)
{
    // Zeros fill any gap a seek left before position.
    if (position + sizeToWrite > content.size())
        content.resize(position + sizeToWrite);
    content.replace(position, sizeToWrite, static_cast<const char *>(buffer), sizeToWrite);
    position += sizeToWrite;
    return static_cast<irr::s32>(sizeToWrite);
}

bool MemoryWriteFile::seek(long finalPos, bool relativeMovement)
{
    const long target = relativeMovement ? static_cast<long>(position) + finalPos : finalPos;
    if (target < 0)
        return false;
    position = static_cast<std::size_t>(target);
    return true;
}
