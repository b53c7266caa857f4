#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// Limits that keep TinyXML safe: it parses nested elements recursively, so
// the number of elements bounds its stack use, and the whole file is held in
// memory.
constexpr int maxArchetypeElements = 10000;
constexpr std::size_t maxArchetypeFileBytes = 16u << 20;

// Loads an archetype file as an XML document, the encoding detected from the
// file. Returns false, with a one-line reason, when the file cannot be read,
// is not a regular file, is too large, is not well-formed XML or holds no
// element.
bool load_archetype_document(const char *fileName, TiXmlDocument &document, std::string &reason);

// The two steps of load_archetype_document after reading the file, apart so
// that a fuzzer can place the prepared text where it likes.
// prepare_archetype_text turns CR LF and lone CR into LF, as TinyXML's own
// file loading does, and appends the zero bytes parse_archetype_text needs.
std::string prepare_archetype_text(std::string text);
bool parse_archetype_text(const char *prepared, TiXmlDocument &document, std::string &reason);
