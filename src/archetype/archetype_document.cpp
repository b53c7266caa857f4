#include "archetype/archetype_document.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

bool load_archetype_document(const char* fileName, TiXmlDocument& document, std::string& reason)
{
    if (fileName == nullptr) {
        reason = "no file name";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName, "rb"), &std::fclose);
    if (!file) {
        reason = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    // TinyXML sizes its buffer with fseek/ftell, which gives nonsense for
    // directories and pipes, so only regular files are handed to it.
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) {
        reason = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "cannot read: not a regular file";
        return false;
    }
    const bool loaded = document.LoadFile(file.get());
    if (!loaded && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
        reason = std::string("not XML: ") + document.ErrorDesc();
        if (document.ErrorRow() > 0)
            reason += " (line " + std::to_string(document.ErrorRow()) + ", column " +
                      std::to_string(document.ErrorCol()) + ")";
        return false;
    }
    // TinyXML calls a file without any element, even one of plain text, empty.
    if (!loaded || document.RootElement() == nullptr) {
        reason = "not XML: the document holds no element";
        return false;
    }
    return true;
}
