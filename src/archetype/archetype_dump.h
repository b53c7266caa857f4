#pragma once

#include "archetype/archetype.h"

#include <map>
#include <string>

// The readable dump of every record, in map order, as parse_factory prints it.
std::string format_archetypes(const std::map<std::string, Archetype> &archetypes);
