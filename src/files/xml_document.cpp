#include "files/xml_document.h"

#include "files/read_file.h"
#include "files/replace_file.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

// TinyXML steps over a multi-byte UTF-8 character by its announced length
// even when the text ends inside it, which takes it up to three bytes past
// the terminating zero. Spare zero bytes keep those reads inside the buffer.
constexpr std::size_t spareZeros = 16;

// Every element starts at a '<' that is not followed by '/', '!' or '?', so
// counting those bounds the element count.
bool fewEnoughElements(const char *text, int maxElements)
{
    int candidates = 0;
    for (const char *p = std::strchr(text, '<'); p; p = std::strchr(p + 1, '<')) {
        if (p[1] != '/' && p[1] != '!' && p[1] != '?' && ++candidates > maxElements)
            return false;
    }
    return true;
}

// Follows the text the way TinyXML's parser walks it, without building
// anything and without recursion, to find how deep its recursive descent
// would go. Where TinyXML would stop with an error the walk stops too; where
// the walk is unsure what TinyXML sees (a mismatched end tag, a repeated
// attribute), it goes on, which can only make the figure larger.
class NestingWalk
{
  public:
    explicit NestingWalk(const char *text) : p_(reinterpret_cast<const unsigned char *>(text)) {}

    int run()
    {
        if (p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF)
            encoding_ = Encoding::utf8;
        skipSpace();
        while (!stopped_ && *p_) {
            if (depth_ == 0) {
                // Text outside the root element ends TinyXML's parse.
                if (*p_ != '<')
                    break;
                markup(true);
            } else if (*p_ != '<') {
                text('<');
            } else if (p_[1] == '/') {
                endTag();
            } else {
                markup(false);
            }
            if (!stopped_)
                skipSpace();
        }
        return deepest_;
    }

  private:
    // TinyXML reads byte by byte until a declaration names UTF-8 (or says
    // nothing of its encoding), or the text starts with a byte order mark;
    // from then on it steps over characters by their lead byte.
    enum class Encoding { unknown, utf8, legacy };

    static bool isSpace(unsigned char c) { return std::isspace(c) || c == '\n' || c == '\r'; }
    static bool nameStart(unsigned char c) { return c >= 127 || std::isalpha(c) || c == '_'; }
    static bool nameChar(unsigned char c)
    {
        return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }
    bool startsWith(const char *tag) const
    {
        return std::strncmp(reinterpret_cast<const char *>(p_), tag, std::strlen(tag)) == 0;
    }
    bool startsWithNoCase(const unsigned char *at, const char *tag) const
    {
        for (; *tag; ++at, ++tag)
            if (*at == 0 || std::tolower(*at) != std::tolower(static_cast<unsigned char>(*tag)))
                return false;
        return true;
    }

    void skipSpace()
    {
        while (*p_) {
            if (encoding_ == Encoding::utf8 && p_[0] == 0xEF &&
                ((p_[1] == 0xBB && p_[2] == 0xBF) || (p_[1] == 0xBF && (p_[2] == 0xBE || p_[2] == 0xBF)))) {
                p_ += 3;
                continue;
            }
            if (!isSpace(*p_))
                break;
            ++p_;
        }
    }

    void open()
    {
        ++depth_;
        deepest_ = std::max(deepest_, depth_);
    }

    void skipPast(const char *end)
    {
        const char *found = std::strstr(reinterpret_cast<const char *>(p_), end);
        if (!found) {
            stopped_ = true;
            return;
        }
        p_ = reinterpret_cast<const unsigned char *>(found) + std::strlen(end);
    }

    // A character reference jumps to its ';' when only digits stand between.
    bool numericEntity(std::string *value)
    {
        const bool hex = p_[2] == 'x';
        if (hex && !p_[3])
            return false;
        const char *semicolon = std::strchr(reinterpret_cast<const char *>(p_) + (hex ? 3 : 2), ';');
        if (!semicolon)
            return false;
        const unsigned char *q = reinterpret_cast<const unsigned char *>(semicolon) - 1;
        unsigned long code = 0;
        unsigned long scale = 1;
        for (; *q != static_cast<unsigned char>(hex ? 'x' : '#'); --q, scale *= hex ? 16 : 10) {
            int digit = -1;
            if (*q >= '0' && *q <= '9')
                digit = *q - '0';
            else if (hex && *q >= 'a' && *q <= 'f')
                digit = *q - 'a' + 10;
            else if (hex && *q >= 'A' && *q <= 'F')
                digit = *q - 'A' + 10;
            if (digit < 0)
                return false;
            code += scale * static_cast<unsigned long>(digit);
        }
        if (value)
            *value += static_cast<char>(code);
        p_ = reinterpret_cast<const unsigned char *>(semicolon) + 1;
        return true;
    }

    // One character of text or of an attribute value; false where TinyXML fails.
    bool step(std::string *value)
    {
        const int length = encoding_ == Encoding::utf8 ? TiXmlBase::utf8ByteTable[*p_] : 1;
        if (length == 0)
            return false;
        if (length > 1) {
            p_ += length;
            return true;
        }
        if (*p_ == '&' && p_[1] == '#' && p_[2])
            return numericEntity(value);
        static const char *const named[][2] = {
            {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
        for (const auto &entity : named)
            if (startsWith(entity[0])) {
                if (value)
                    *value += entity[1];
                p_ += std::strlen(entity[0]);
                return true;
            }
        if (value)
            *value += static_cast<char>(*p_);
        ++p_;
        return true;
    }

    // Text up to end, which is left for the caller.
    void text(unsigned char end, std::string *value = nullptr)
    {
        while (*p_ && *p_ != end)
            if (!step(value)) {
                stopped_ = true;
                return;
            }
        if (!*p_)
            stopped_ = true;
    }

    void attribute(std::string *value = nullptr)
    {
        if (!nameStart(*p_)) {
            stopped_ = true;
            return;
        }
        while (nameChar(*p_))
            ++p_;
        skipSpace();
        if (*p_ != '=') {
            stopped_ = true;
            return;
        }
        ++p_;
        skipSpace();
        if (*p_ == '"' || *p_ == '\'') {
            const unsigned char quote = *p_++;
            text(quote, value);
            if (stopped_)
                return;
            ++p_;
        } else {
            for (; *p_ && !isSpace(*p_) && *p_ != '/' && *p_ != '>'; ++p_) {
                if (*p_ == '"' || *p_ == '\'') {
                    stopped_ = true;
                    return;
                }
                if (value)
                    *value += static_cast<char>(*p_);
            }
        }
        if (!*p_)
            stopped_ = true;
    }

    // No encoding at all counts as UTF-8; the name is compared as a prefix.
    bool namesUtf8(const std::string &named) const
    {
        const auto *text = reinterpret_cast<const unsigned char *>(named.c_str());
        return *text == 0 || startsWithNoCase(text, "UTF-8") || startsWithNoCase(text, "UTF8");
    }

    void declaration(bool topLevel)
    {
        p_ += 5;
        std::string named;
        while (*p_) {
            if (*p_ == '>') {
                ++p_;
                if (topLevel && encoding_ == Encoding::unknown)
                    encoding_ = namesUtf8(named) ? Encoding::utf8 : Encoding::legacy;
                return;
            }
            skipSpace();
            if (startsWithNoCase(p_, "encoding")) {
                named.clear();
                attribute(&named);
            } else if (startsWithNoCase(p_, "version") || startsWithNoCase(p_, "standalone")) {
                attribute();
            } else {
                while (*p_ && *p_ != '>' && !isSpace(*p_))
                    ++p_;
            }
            if (stopped_)
                return;
        }
        stopped_ = true;
    }

    void unknown()
    {
        const unsigned char *close =
            reinterpret_cast<const unsigned char *>(std::strchr(reinterpret_cast<const char *>(p_) + 1, '>'));
        if (!close) {
            stopped_ = true;
            return;
        }
        p_ = close + 1;
    }

    // TinyXML's parse of an element is one level deeper even when it fails.
    void element()
    {
        open();
        ++p_;
        skipSpace();
        if (!nameStart(*p_)) {
            stopped_ = true;
            return;
        }
        while (nameChar(*p_))
            ++p_;
        for (;;) {
            skipSpace();
            if (*p_ == '/') {
                if (p_[1] != '>') {
                    stopped_ = true;
                    return;
                }
                p_ += 2;
                --depth_;
                return;
            }
            if (*p_ == '>') {
                ++p_;
                return;
            }
            if (!*p_) {
                stopped_ = true;
                return;
            }
            attribute();
            if (stopped_)
                return;
        }
    }

    void endTag()
    {
        p_ += 2;
        while (nameChar(*p_))
            ++p_;
        skipSpace();
        if (*p_ != '>') {
            stopped_ = true;
            return;
        }
        ++p_;
        --depth_;
    }

    void markup(bool topLevel)
    {
        if (startsWithNoCase(p_, "<?xml"))
            declaration(topLevel);
        else if (startsWith("<!--")) {
            p_ += 4;
            skipPast("-->");
        } else if (startsWith("<![CDATA[")) {
            p_ += 9;
            skipPast("]]>");
        } else if (startsWith("<!") || !nameStart(p_[1]))
            unknown();
        else
            element();
    }

    const unsigned char *p_;
    Encoding encoding_ = Encoding::unknown;
    int depth_ = 0;
    int deepest_ = 0;
    bool stopped_ = false;
};

} // namespace

int xml_nesting_depth(const char *prepared)
{
    return NestingWalk(prepared).run();
}

std::string prepare_xml_text(std::string text)
{
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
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

bool parse_xml_text(const char *prepared, TiXmlDocument &document, std::string &reason,
                    const XmlLimits &limits)
{
    if (xml_nesting_depth(prepared) > limits.maxDepth) {
        reason = "too deep: more than " + std::to_string(limits.maxDepth) + " levels of nested elements";
        return false;
    }
    if (!fewEnoughElements(prepared, limits.maxElements)) {
        reason = "too large: more than " + std::to_string(limits.maxElements) + " elements";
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

bool load_xml_document(const char *fileName, TiXmlDocument &document, std::string &reason,
                       const XmlLimits &limits)
{
    std::string text;
    if (!read_regular_file(fileName, limits.maxBytes, text, reason))
        return false;
    return parse_xml_text(prepare_xml_text(std::move(text)).c_str(), document, reason, limits);
}

std::string xml_document_bytes(const TiXmlDocument &document)
{
    char *buffer = nullptr;
    std::size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    if (!stream)
        throw std::bad_alloc();
    document.SaveFile(stream);
    std::fclose(stream);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

bool save_xml_document(const char *fileName, const TiXmlDocument &document, std::string &reason)
{
    return replace_file(fileName, xml_document_bytes(document), reason);
}
