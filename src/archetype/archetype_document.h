#pragma once

#include "files/xml_document.h"

#include <cstddef>
#include <string>

class TiXmlDocument;

// The guarded XML loader's limits for archetype files: the whole file is held
// in memory, and TinyXML's recursive parse is kept shallow.
constexpr int maxArchetypeElements = 10000;
constexpr std::size_t maxArchetypeFileBytes = 16u << 20;
constexpr int maxArchetypeDepth = 100;
constexpr XmlLimits archetypeLimits = {maxArchetypeFileBytes, maxArchetypeElements, maxArchetypeDepth};

// Loads an archetype file as an XML document, the encoding detected from the
// file. Returns false, with a one-line reason, when the file cannot be read,
// is not a regular file, is too large or too deep, is not well-formed XML or
// holds no element.
bool load_archetype_document(const char *fileName, TiXmlDocument &document, std::string &reason);

// The two steps of load_archetype_document after reading the file, apart so
// that a fuzzer can place the prepared text where it likes (see
// prepare_xml_text and parse_xml_text).
std::string prepare_archetype_text(std::string text);
bool parse_archetype_text(const char *prepared, TiXmlDocument &document, std::string &reason);
