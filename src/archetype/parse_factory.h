#pragma once

#include "archetype/archetype.h"

#include <map>
#include <string>

// Reads an archetype file, prints the dump of every record to standard output
// and returns the records by name. A file that cannot be loaded or holds no
// element gives an empty map and prints nothing. On a short list or a bad
// damage type (std::out_of_range) or a missing element or attribute
// (ArchetypeFormatError) the exception passes and nothing is printed.
std::map<std::string, Archetype> parse_factory(const char *fileName);
