// orbivane-archetypes FILE: prints the dump of an archetype file.
#include "archetype/archetype_document.h"
#include "archetype/parse_factory.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace
{

const char kHelp[] = "usage: orbivane-archetypes FILE\n"
                     "       orbivane-archetypes --help | --version\n"
                     "\n"
                     "Reads an archetype file and prints the records found in it, in name order.\n"
                     "Exit code 0 after the dump, 1 with one line on standard error when the file\n"
                     "cannot be read or is not a valid archetype file.\n";

// Returns the exit code so that main can report and leave in one statement.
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
    const bool version = std::strcmp(argv[1], "--version") == 0;
    if (version || std::strcmp(argv[1], "--help") == 0) {
        // ORBIVANE_VERSION must be a string literal, since it is joined to its neighbours at
        // compile time. Flushing before the stream is tested lets a failed write reach the exit
        // code.
        std::cout << (version ? "orbivane-archetypes " ORBIVANE_VERSION "\n" : kHelp) << std::flush;
        return std::cout ? 0 : 1;
    }
    const std::string file = argv[1];

    // parse_factory keeps quiet about a file it cannot load, so look first.
    {
        // This document serves only to obtain the reason. It is destroyed at the end of the block,
        // and parse_factory loads the file again.
        TiXmlDocument document;
        std::string reason;
        if (!load_archetype_document(file.c_str(), document, reason))
            return fail(file + ": " + reason);
    }
    try {
        // The returned map is dropped; the printing is what counts here.
        parse_factory(file.c_str());
    } catch (const std::exception &e) {
        return fail(file + ": " + e.what());
    }
    // Buffered output may fail only when written out, so flush before testing the stream.
    std::cout.flush();
    if (!std::cout)
        return fail(file + ": cannot write the dump to standard output");
    return 0;
}
