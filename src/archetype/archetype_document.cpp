/*
 * Holds archetype files and already prepared text to the same archetypeLimits, handing the work
 * itself to the general XML loader's functions.
 */
#include "archetype/archetype_document.h"

std::string prepare_archetype_text(std::string text)
{
    return prepare_xml_text(std::move(text));
}

bool parse_archetype_text(const char *prepared, TiXmlDocument &document, std::string &reason)
{
    return parse_xml_text(prepared, document, reason, archetypeLimits);
}

bool load_archetype_document(const char *fileName, TiXmlDocument &document, std::string &reason)
{
    return load_xml_document(fileName, document, reason, archetypeLimits);
}
