/*
 * Turns a map of archetypes into one text, a block for each entry in key order. format_archetypes
 * sets up the stream, writeArchetype lays out one block on it, and writePos writes the positions
 * of meshes, lights, billboards and path points alike. Section labels appear even when their lists
 * are empty.
 */
#include "archetype/archetype_dump.h"

#include <locale>
#include <sstream>

namespace
{

void writePos(std::ostream &out, const Pos &pos)
{
    // The space before the line end is part of the layout: (1, -2, 3) gives a tab, then "1 -2 3 ".
    out << '\t' << pos.x << ' ' << pos.y << ' ' << pos.z << " \n";
}

void writeArchetype(std::ostream &out, const std::string &key, const Archetype &a)
{
    out << key << '\n'
        << a.name << '\n'
        << a.duration << '\n'
        << a.size[0] << ' ' << a.size[1] << '\n'
        << a.health << '\n'
        << a.pointValue << '\n'
        << a.damageNumber << '\n';

    out << "Damagedata:\n";
    for (int value : a.damage)
        out << '\t' << value << '\n';

    out << "Meshes:\n";
    for (const Mesh &mesh : a.meshes) {
        writePos(out, mesh.pos);
        out << '\t' << mesh.file << '\n'
            << '\t' << mesh.texture << '\n'
            << '\t' << static_cast<double>(mesh.scale) << '\n'
            << "-\n";
    }

    out << "Lights:\n";
    for (const Light &light : a.lights) {
        writePos(out, light.pos);
        out << '\t' << light.colour[0] << ' ' << light.colour[1] << ' ' << light.colour[2] << " \n"
            << '\t' << light.range << '\n'
            << "-\n";
    }

    out << "Billboards:\n";
    for (const Billboard &billboard : a.billboards) {
        writePos(out, billboard.pos);
        out << '\t' << billboard.texture << '\n'
            << '\t' << billboard.size[0] << ' ' << billboard.size[1] << " \n"
            << "-\n";
    }

    // Default precision keeps six significant digits, so 0.1234567 is written as 0.123457 and 1.0
    // as 1.
    out << "Path:\n" << static_cast<double>(a.smoothness) << '\n';
    for (const Pos &point : a.path)
        writePos(out, point);

    out << "\n---\n\n";
}

} // namespace

std::string format_archetypes(const std::map<std::string, Archetype> &archetypes)
{
    // A fresh stream in the classic locale: default number format whatever
    // the program has set for its own streams.
    std::ostringstream out;
    // A new stream starts with the global locale, which could group digits and write 1400 as
    // 1,400.
    out.imbue(std::locale::classic());
    for (const auto &[key, archetype] : archetypes)
        writeArchetype(out, key, archetype);
    return out.str();
}
