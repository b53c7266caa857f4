// Raised when an archetype file lacks something the reader needs; a short
// list or a bad damage type is reported as std::out_of_range instead.
#pragma once

#include <stdexcept>
#include <string>

class ArchetypeFormatError : public std::runtime_error
{
  public:
    explicit ArchetypeFormatError(const std::string &what) : std::runtime_error(what) {}
};
