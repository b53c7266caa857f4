/*
 * Turns a parsed TinyXML document into a map of records. read_archetypes checks the root's damage
 * type count, then hands each element to a fresh ArchetypeReader, whose read goes through the
 * data, structure and path sections and fills one record. Its private helpers fetch attributes,
 * child elements and number lists and throw when something is absent, so read uses their results
 * without further checks. Error texts begin with context_, which read changes from a position to a
 * name as soon as the name is known.
 */
#include "archetype/archetype_reader.h"

#include "archetype/archetype_error.h"
#include "archetype/numbers.h"
#include "archetype/string_split.h"

#include <tinyxml.h>

#include <sstream>
#include <stdexcept>

namespace
{

// Every record carries a damage table of this many entries plus one, so an
// absurd "damagetypes" would otherwise allocate and print gigabytes.
constexpr int maxDamageTypes = 1000;

std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

std::string describe(const TiXmlElement &element)
{
    return "element " + quoted(element.Value()) + " at line " + std::to_string(element.Row());
}

// The data size list is read piece by piece with stream extraction, unlike
// the other lists, which go through string_split_comma.
std::vector<int> split_by_extraction(const std::string &text)
{
    std::vector<int> numbers;
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        // A fresh stream for each piece keeps a failed extraction from blocking the pieces after
        // it. The zero start matters for an empty piece, where extraction leaves the number
        // untouched: "12,,x" gives 12, 0, 0.
        std::istringstream in(piece);
        int number = 0;
        in >> number;
        numbers.push_back(number);
    }
    return numbers;
}

class ArchetypeReader
{
  public:
    // Until the name has been read, errors can identify the record only by its position, counted
    // from 1.
    ArchetypeReader(int damageTypeCount, int number)
        : damageTypes_(damageTypeCount), context_("archetype number " + std::to_string(number))
    {
    }

    Archetype read(const TiXmlElement &element)
    {
        Archetype archetype;
        archetype.name = required(element, "name");
        context_ = "archetype " + quoted(archetype.name);
        archetype.duration = read_int(required(element, "duration"));

        const TiXmlElement &data = child(element, "data");
        const std::vector<int> size = split_by_extraction(required(data, "size"));
        if (size.size() < 2)
            throw ArchetypeFormatError(context_ + ": attribute \"size\" of " + describe(data) +
                                       " has fewer than two numbers");
        archetype.size = {size[0], size[1]};
        archetype.health = read_int(required(data, "health"));
        archetype.pointValue = read_int(required(data, "pointvalue"));
        archetype.damageNumber = read_int(required(data, "damagenumber"));

        // One entry more than the count, so the count itself is a valid type: with 3 the table
        // holds types 0 to 3. A negative count adds no entries, and the first damage entry then
        // throws.
        if (damageTypes_ >= 0)
            archetype.damage.assign(damageTypes_ + 1, 0);
        // Only the first entry is looked up by name; each element after it counts as a damage
        // entry too and needs both attributes. When a type occurs twice, the later strength stays.
        for (const TiXmlElement *entry = data.FirstChildElement("damage"); entry;
             entry = entry->NextSiblingElement()) {
            const int type = read_int(required(*entry, "num"));
            // The check must come before the write below, since operator[] does not test the
            // index.
            if (type < 0 || type >= static_cast<int>(archetype.damage.size()))
                throw std::out_of_range(context_ + ": damage type " + std::to_string(type) + " of " +
                                        describe(*entry) + " is outside the damage table" + tableRange());
            archetype.damage[type] = read_int(required(*entry, "strength"));
        }

        // The element must exist but may be empty, which leaves all three lists without entries.
        // These loops filter by name at each step, so the kinds may be mixed freely in the file.
        const TiXmlElement &structure = child(element, "structure");
        for (const TiXmlElement *e = structure.FirstChildElement("mesh"); e;
             e = e->NextSiblingElement("mesh")) {
            Mesh mesh;
            mesh.pos = position(*e);
            mesh.file = required(*e, "file");
            mesh.texture = required(*e, "texture");
            // The one optional attribute: without it the mesh keeps the scale it was constructed
            // with.
            if (const char *scale = e->Attribute("scale"))
                mesh.scale = read_real(scale);
            archetype.meshes.push_back(mesh);
        }
        for (const TiXmlElement *e = structure.FirstChildElement("light"); e;
             e = e->NextSiblingElement("light")) {
            Light light;
            light.pos = position(*e);
            const std::vector<int> colour = list(*e, "colour", 3);
            light.colour = {colour[0], colour[1], colour[2]};
            light.range = read_int(required(*e, "range"));
            archetype.lights.push_back(light);
        }
        for (const TiXmlElement *e = structure.FirstChildElement("billboard"); e;
             e = e->NextSiblingElement("billboard")) {
            Billboard billboard;
            const std::vector<int> billboardSize = list(*e, "size", 2);
            billboard.size = {billboardSize[0], billboardSize[1]};
            billboard.texture = required(*e, "texture");
            archetype.billboards.push_back(billboard);
        }

        const TiXmlElement &path = child(element, "path");
        archetype.smoothness = read_real(required(path, "smoothness"));
        for (const TiXmlElement *e = path.FirstChildElement("point"); e; e = e->NextSiblingElement("point"))
            archetype.path.push_back(position(*e));
        return archetype;
    }

  private:
    // The returned text belongs to the element, so it is valid only while the document is alive
    // and unchanged.
    const char *required(const TiXmlElement &element, const char *attribute) const
    {
        const char *value = element.Attribute(attribute);
        if (value == nullptr)
            throw ArchetypeFormatError(context_ + ": " + describe(element) + " has no attribute " +
                                       quoted(attribute));
        return value;
    }

    const TiXmlElement &child(const TiXmlElement &parent, const char *name) const
    {
        const TiXmlElement *found = parent.FirstChildElement(name);
        if (found == nullptr)
            throw ArchetypeFormatError(context_ + ": " + describe(parent) + " has no child element " +
                                       quoted(name));
        return *found;
    }

    // Guarantees at least `least` numbers, so callers may index up to least - 1 unchecked; extra
    // numbers are returned but ignored by them. The message can word only 2 and 3, so another
    // minimum needs a change there.
    std::vector<int> list(const TiXmlElement &element, const char *attribute, std::size_t least) const
    {
        std::vector<int> numbers = string_split_comma(required(element, attribute));
        if (numbers.size() < least)
            throw std::out_of_range(context_ + ": attribute " + quoted(attribute) + " of " +
                                    describe(element) + " has fewer than " + (least == 2 ? "two" : "three") +
                                    " numbers");
        return numbers;
    }

    Pos position(const TiXmlElement &element) const
    {
        const std::vector<int> pos = list(element, "pos", 3);
        return Pos(pos[0], pos[1], pos[2]);
    }

    // The range for the error text; it has to agree with the table size set in read, where the
    // upper bound is inclusive.
    std::string tableRange() const
    {
        if (damageTypes_ < 0)
            return ", which is empty";
        return " (0 to " + std::to_string(damageTypes_) + ")";
    }

    int damageTypes_;
    std::string context_;
};

} // namespace

std::map<std::string, Archetype> read_archetypes(const TiXmlDocument &document)
{
    std::map<std::string, Archetype> archetypes;
    const TiXmlElement *root = document.RootElement();
    if (root == nullptr)
        return archetypes;

    const char *typesText = root->Attribute("damagetypes");
    if (typesText == nullptr)
        throw ArchetypeFormatError("root " + describe(*root) + " has no attribute \"damagetypes\"");
    const int damageTypes = read_int(typesText);
    // Checked before a reader exists, because each one allocates a table of this size per record.
    if (damageTypes > maxDamageTypes)
        throw ArchetypeFormatError("root " + describe(*root) + ": \"damagetypes\" " +
                                   std::to_string(damageTypes) + " is more than " +
                                   std::to_string(maxDamageTypes));

    // After the first "archetype" every following sibling element counts as
    // one, whatever its name.
    int number = 1;
    for (const TiXmlElement *element = root->FirstChildElement("archetype"); element;
         element = element->NextSiblingElement(), ++number) {
        // A new reader per element, so an error ahead of the name cannot show the previous
        // record's name.
        Archetype archetype = ArchetypeReader(damageTypes, number).read(*element);
        // The key is a copy of its own, independent of the record that is moved from in the next
        // statement.
        const std::string key = archetype.name;
        archetypes[key] = std::move(archetype);
    }
    return archetypes;
}
