#pragma once

#include <string>

class TiXmlDocument;

// Loads an archetype file as an XML document, the encoding detected from the
// file. Returns false, with a one-line reason, when the file cannot be read,
// is not a regular file, is not well-formed XML or holds no element.
bool load_archetype_document(const char* fileName, TiXmlDocument& document, std::string& reason);
