#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// Bounds that keep TinyXML safe and quick. It parses nested elements
// recursively, and each level costs it time in proportion to the depth, so
// deep nesting either overflows the stack or takes seconds; the whole file is
// held in memory.
struct XmlLimits {
    std::size_t maxBytes = 16u << 20;
    int maxElements = 10000;
    int maxDepth = 100;
};

// Loads an XML file (read with read_regular_file) as a document, the encoding
// detected from the file as TinyXML's own loading does. Returns false, with a
// one-line reason, when the file cannot be read, is not a regular file,
// exceeds a limit ("too large: ...", "too deep: ..."), is not well-formed XML
// or holds no element.
bool load_xml_document(const char *fileName, TiXmlDocument &document, std::string &reason,
                       const XmlLimits &limits = XmlLimits());

// The two steps of load_xml_document after reading the file, apart so that a
// fuzzer can place the prepared text where it likes.
// prepare_xml_text turns CR LF and lone CR into LF, as TinyXML's own file
// loading does, ends the text at its first zero byte, where TinyXML stops
// reading, and appends the spare zero bytes parse_xml_text needs.
std::string prepare_xml_text(std::string text);
bool parse_xml_text(const char *prepared, TiXmlDocument &document, std::string &reason,
                    const XmlLimits &limits = XmlLimits());

// The deepest nesting of elements TinyXML can reach while parsing a prepared
// text: never less than the depth of what it builds, even from a text it then
// rejects.
int xml_nesting_depth(const char *prepared);

// The bytes TinyXML's SaveFile writes for the document, and the document
// saved through replace_file, so that the file on disk is always the old one
// or the new one, whole. Returns false, with a one-line reason, on failure.
std::string xml_document_bytes(const TiXmlDocument &document);
bool save_xml_document(const char *fileName, const TiXmlDocument &document, std::string &reason);
