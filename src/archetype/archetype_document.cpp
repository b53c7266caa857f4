#include "archetype/archetype_document.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace
{

// TinyXML steps over a multi-byte UTF-8 character by its announced length
// even when the text ends inside it, which takes it up to three bytes past
// the terminating zero. Spare zero bytes keep those reads inside the buffer.
constexpr std::size_t spareZeros = 16;

std::string cannotRead()
{
    return std::string("cannot read: ") + std::strerror(errno);
}

// Every element starts at a '<' that is not followed by '/', '!' or '?', so
// counting those bounds the element count and the nesting depth.
bool fewEnoughElements(const char *text)
{
    int candidates = 0;
    for (const char *p = std::strchr(text, '<'); p; p = std::strchr(p + 1, '<')) {
        if (p[1] != '/' && p[1] != '!' && p[1] != '?' && ++candidates > maxArchetypeElements)
            return false;
    }
    return true;
}

} // namespace

std::string prepare_archetype_text(std::string text)
{
    std::string prepared;
    prepared.reserve(text.size() + spareZeros);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            prepared += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            prepared += text[i];
        }
    }
    prepared.append(spareZeros, '\0');
    return prepared;
}

bool parse_archetype_text(const char *prepared, TiXmlDocument &document, std::string &reason)
{
    if (!fewEnoughElements(prepared)) {
        reason = "too large: more than " + std::to_string(maxArchetypeElements) + " elements";
        return false;
    }
    document.Parse(prepared);
    // TinyXML calls a text without any element, even one of plain words, empty.
    if (document.Error() && document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
        reason = std::string("not XML: ") + document.ErrorDesc();
        if (document.ErrorRow() > 0)
            reason += " (line " + std::to_string(document.ErrorRow()) + ", column " +
                      std::to_string(document.ErrorCol()) + ")";
        return false;
    }
    if (document.Error() || document.RootElement() == nullptr) {
        reason = "not XML: the document holds no element";
        return false;
    }
    return true;
}

bool load_archetype_document(const char *fileName, TiXmlDocument &document, std::string &reason)
{
    if (fileName == nullptr) {
        reason = "no file name";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(fileName, "rb"), &std::fclose);
    if (!file) {
        reason = cannotRead();
        return false;
    }
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) {
        reason = cannotRead();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "cannot read: not a regular file";
        return false;
    }

    std::string text;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (text.size() + got > maxArchetypeFileBytes) {
            reason = "too large: more than " + std::to_string(maxArchetypeFileBytes) + " bytes";
            return false;
        }
        text.append(chunk, got);
    }
    if (std::ferror(file.get())) {
        reason = cannotRead();
        return false;
    }
    return parse_archetype_text(prepare_archetype_text(std::move(text)).c_str(), document, reason);
}
