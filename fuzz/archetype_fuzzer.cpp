// libFuzzer entry for the archetype reader: any input must either read, give
// nothing, or stop with one of the reader's two documented exceptions.
//
// TinyXML is the system library, not built with the sanitizers, so its own
// reads past the text would go unseen. The prepared text is therefore copied
// to the very end of a mapping followed by an inaccessible page: any read
// beyond it faults and is reported as a crash.
#include "archetype/archetype_document.h"
#include "archetype/archetype_dump.h"
#include "archetype/archetype_error.h"
#include "archetype/archetype_reader.h"
#include "archetype/string_split.h"
#include "built_depth.h"
#include "guarded_buffer.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const GuardedBuffer buffer(72);
    const std::string text(reinterpret_cast<const char *>(data), size);
    string_split_comma(text);

    const std::string prepared = prepare_archetype_text(text);
    if (prepared.size() > buffer.capacity())
        return 0;
    const char *placed = buffer.place(prepared);

    // The depth bound is only sound if the walk never sees less nesting than
    // TinyXML builds, from any text, accepted or not.
    const int walked = xml_nesting_depth(placed);
    if (walked <= maxArchetypeDepth) {
        TiXmlDocument raw;
        raw.Parse(placed);
        if (builtDepth(raw) > walked) {
            std::fprintf(stderr, "archetype_fuzzer: TinyXML built %d levels, the walk saw %d\n",
                         builtDepth(raw), walked);
            std::abort();
        }
    }

    TiXmlDocument document;
    std::string reason;
    if (!parse_archetype_text(placed, document, reason))
        return 0;
    try {
        format_archetypes(read_archetypes(document));
    } catch (const std::out_of_range &) {
    } catch (const ArchetypeFormatError &) {
    }
    return 0;
}
