// orbivane-archetypes FILE: prints the dump of an archetype file.
#include "archetype/archetype_document.h"
#include "archetype/parse_factory.h"

#include <tinyxml.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace
{

int fail(const std::string &message)
{
    std::cerr << "orbivane-archetypes: " << message << std::endl;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: orbivane-archetypes FILE" << std::endl;
        return 1;
    }
    const std::string file = argv[1];

    // parse_factory keeps quiet about a file it cannot load, so look first.
    {
        TiXmlDocument document;
        std::string reason;
        if (!load_archetype_document(file.c_str(), document, reason))
            return fail(file + ": " + reason);
    }
    try {
        parse_factory(file.c_str());
    } catch (const std::exception &e) {
        return fail(file + ": " + e.what());
    }
    std::cout.flush();
    if (!std::cout)
        return fail(file + ": cannot write the dump to standard output");
    return 0;
}
