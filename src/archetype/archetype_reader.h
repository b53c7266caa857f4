#pragma once

#include "archetype/archetype.h"

#include <map>
#include <string>

class TiXmlDocument;

// Reads every archetype of a loaded document, keyed by name; a later record
// of a name replaces an earlier one. Throws std::out_of_range for a list that
// is too short or a damage type outside the table, and ArchetypeFormatError
// when something required is missing; nothing is returned then.
std::map<std::string, Archetype> read_archetypes(const TiXmlDocument &document);
