/*
 * Writes land at a cursor that a seek may put anywhere from zero up, replacing what is there and
 * growing the content as needed.
 */
#include "assets/memory_file.h"

irr::s32 MemoryWriteFile::write(const void *buffer, irr::u32 sizeToWrite)
{
    // After a seek past the end, this fills the gap with zero bytes.
    if (position_ + sizeToWrite > content_.size())
        content_.resize(position_ + sizeToWrite);
    content_.replace(position_, sizeToWrite, static_cast<const char *>(buffer), sizeToWrite);
    position_ += sizeToWrite;
    return static_cast<irr::s32>(sizeToWrite);
}

bool MemoryWriteFile::seek(long finalPos, bool relativeMovement)
{
    const long target = relativeMovement ? static_cast<long>(position_) + finalPos : finalPos;
    if (target < 0)
        return false;
    position_ = static_cast<std::size_t>(target);
    return true;
}
