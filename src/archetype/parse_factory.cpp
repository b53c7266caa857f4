/*
 * Loads, reads and prints in that order. The whole document is read before the dump is formatted,
 * so an exception from reading leaves standard output untouched.
 */
#include "archetype/parse_factory.h"

#include "archetype/archetype_document.h"
#include "archetype/archetype_dump.h"
#include "archetype/archetype_reader.h"

#include <tinyxml.h>

#include <iostream>

std::map<std::string, Archetype> parse_factory(const char *fileName)
{
    TiXmlDocument document;
    std::string reason;
    if (!load_archetype_document(fileName, document, reason))
        return {};
    std::map<std::string, Archetype> archetypes = read_archetypes(document);
    std::cout << format_archetypes(archetypes);
    return archetypes;
}
