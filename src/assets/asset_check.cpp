#include "assets/asset_check.h"

#include <algorithm>
#include <cctype>

namespace assetcheck
{

namespace
{

std::uint32_t le16(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t le32(const std::uint8_t *p)
{
    return le16(p) | le16(p + 2) << 16;
}

std::uint32_t be16(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) << 8 | p[1];
}

std::uint32_t be32(const std::uint8_t *p)
{
    return be16(p) << 16 | be16(p + 2);
}

std::string at(const std::string &what, std::size_t offset)
{
    return what + " (byte " + std::to_string(offset) + ")";
}

std::string sideFault(std::uint64_t width, std::uint64_t height)
{
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide)
        return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, beyond 1 to " + std::to_string(maxPictureSide) + " a side";
    return "";
}

std::string extension(const std::string &file)
{
    const std::size_t dot = file.find_last_of('.');
    const std::size_t slash = file.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = file.substr(dot + 1);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The engine's .3ds reader trusts every length it reads: a chunk shorter than
// its header sends it backwards for ever, a count larger than its chunk or a
// string without its end reads past the buffer it made. So the walk below
// follows the reader chunk by chunk and asks of each what the reader takes
// from it: lengths nested inside the parent and the file, the fixed sizes the
// reader reads without looking at the length, terminated names, and face
// numbers that exist.
class Walk3ds
{
  public:
    Walk3ds(const std::uint8_t *data, std::size_t size, std::vector<NamedTexture> *textures)
        : d_(data), n_(size), textures_(textures)
    {
    }

    std::string run()
    {
        if (n_ < 6 || le16(d_) != 0x4D4D)
            return "not a 3DS file";
        if (n_ > 0x7FFFFFFF)
            return "3DS file over 2 GiB";
        const std::uint32_t length = le32(d_ + 2);
        if (length < 6 || length > n_)
            return at("3DS main chunk of " + std::to_string(length) + " bytes in a file of " +
                          std::to_string(n_),
                      0);
        children(6, length, &Walk3ds::top);
        return fault_;
    }

  private:
    using Visit = bool (Walk3ds::*)(std::uint32_t id, std::size_t begin, std::size_t end);

    bool fail(const std::string &why, std::size_t offset)
    {
        if (fault_.empty())
            fault_ = at(why, offset);
        return false;
    }

    // Cuts [from, to) into chunks and visits each: they must fill it exactly,
    // as the reader goes on reading headers until its count reaches the end.
    bool children(std::size_t from, std::size_t to, Visit visit)
    {
        if (++depth_ > maxDepth)
            return fail("3DS chunks nested deeper than " + std::to_string(maxDepth), from);
        for (std::size_t p = from; p < to;) {
            if (to - p < 6)
                return fail("3DS chunk header cut off by the end of its parent", p);
            const std::uint32_t id = le16(d_ + p);
            const std::uint32_t length = le32(d_ + p + 2);
            if (length < 6)
                return fail("3DS chunk " + hex(id) + " of " + std::to_string(length) +
                                " bytes, less than its header",
                            p);
            if (length > to - p)
                return fail("3DS chunk " + hex(id) + " of " + std::to_string(length) +
                                " bytes runs past its parent",
                            p);
            if (!(this->*visit)(id, p + 6, p + length))
                return false;
            p += length;
        }
        --depth_;
        return true;
    }

    static std::string hex(std::uint32_t id)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string s = "0x";
        for (int shift = 12; shift >= 0; shift -= 4)
            s += digits[(id >> shift) & 15];
        return s;
    }

    bool size(std::uint32_t id, std::size_t begin, std::size_t end, std::size_t wanted)
    {
        if (end - begin != wanted)
            return fail("3DS chunk " + hex(id) + " holds " + std::to_string(end - begin) + " bytes, not " +
                            std::to_string(wanted),
                        begin - 6);
        return true;
    }

    // The end of a zero-terminated string starting at begin, or end when the
    // chunk holds no zero byte.
    std::size_t stringEnd(std::size_t begin, std::size_t end) const
    {
        return static_cast<std::size_t>(std::find(d_ + begin, d_ + end, 0) - d_);
    }

    bool named(std::uint32_t id, std::size_t begin, std::size_t end, std::size_t &after)
    {
        after = stringEnd(begin, end);
        if (after == end)
            return fail("3DS chunk " + hex(id) + " has a name without its end", begin - 6);
        ++after;
        return true;
    }

    // Count-prefixed arrays: the count, then count items of `item` bytes.
    bool counted(std::uint32_t id, std::size_t begin, std::size_t end, std::size_t item, bool exact,
                 std::uint32_t &count)
    {
        if (end - begin < 2)
            return fail("3DS chunk " + hex(id) + " too short for its count", begin - 6);
        count = le16(d_ + begin);
        const std::size_t wanted = 2 + item * count;
        if (exact ? end - begin != wanted : end - begin < wanted)
            return fail("3DS chunk " + hex(id) + " of " + std::to_string(end - begin) + " bytes for " +
                            std::to_string(count) + " items",
                        begin - 6);
        return true;
    }

    // A chunk read as exactly one colour or percentage chunk inside it.
    bool oneValue(std::uint32_t id, std::size_t begin, std::size_t end, bool colour)
    {
        if (end - begin < 6 || le32(d_ + begin + 2) != end - begin)
            return fail("3DS chunk " + hex(id) + " does not hold exactly one value chunk", begin - 6);
        return valueSize(le16(d_ + begin), begin + 6, end, colour);
    }

    bool valueSize(std::uint32_t id, std::size_t begin, std::size_t end, bool colour)
    {
        if (colour && (id == 0x0011 || id == 0x0012))
            return size(id, begin, end, 3);
        if (colour && (id == 0x0010 || id == 0x0013))
            return size(id, begin, end, 12);
        if (!colour && id == 0x0030)
            return size(id, begin, end, 2);
        if (!colour && id == 0x0031)
            return size(id, begin, end, 4);
        return true;
    }

    bool top(std::uint32_t id, std::size_t begin, std::size_t end)
    {
        switch (id) {
        case 0x0002: // version
            if (end - begin < 2)
                return fail("3DS version chunk too short", begin - 6);
            return true;
        case 0x3D3E: // mesh version
        case 0x0001:
            return size(id, begin, end, 4);
        case 0x3D3D: // editor: its chunks are read as if they were its parent's
            return children(begin, end, &Walk3ds::top);
        case 0xAFFF:
            return children(begin, end, &Walk3ds::material);
        case 0xB000:
            // The reader counts two bytes of the keyframe header too few and then
            // reads past the section; none of the game's models has one.
            return fail("3DS keyframe section, which the engine reads out of step", begin - 6);
        case 0x4000: {
            std::size_t after;
            if (!named(id, begin, end, after))
                return false;
            faces_ = 0;
            haveFaces_ = false;
            haveGroups_ = false;
            largestGroupFace_ = 0;
            if (!children(after, end, &Walk3ds::object))
                return false;
            if (haveGroups_ && (!haveFaces_ || largestGroupFace_ >= faces_))
                return fail("3DS material group names face " + std::to_string(largestGroupFace_) + " of " +
                                std::to_string(faces_),
                            largestGroupFaceAt_);
            return true;
        }
        default:
            return true;
        }
    }

    bool material(std::uint32_t id, std::size_t begin, std::size_t end)
    {
        switch (id) {
        case 0xA000: { // name
            std::size_t after;
            return named(id, begin, end, after);
        }
        case 0xA010:
        case 0xA020:
        case 0xA030:
            return oneValue(id, begin, end, true);
        case 0xA040:
        case 0xA050:
            return oneValue(id, begin, end, false);
        case 0xA081: // flags without contents
        case 0xA085:
            return size(id, begin, end, 0);
        case 0xA100:
            return size(id, begin, end, 2);
        case 0xA200: // maps: an optional strength first, then their chunks, read
        case 0xA204: // as if they were the material's own
        case 0xA210:
        case 0xA220:
        case 0xA230: {
            if (begin == end)
                return fail("3DS texture map chunk without contents", begin - 6);
            return children(begin, end, &Walk3ds::mapPart);
        }
        case 0xA300: { // map file name
            std::size_t after;
            if (!named(id, begin, end, after))
                return false;
            if (textures_)
                textures_->push_back({begin, std::string(reinterpret_cast<const char *>(d_ + begin))});
            return true;
        }
        case 0xA351:
            return size(id, begin, end, 2);
        case 0xA354:
        case 0xA356:
        case 0xA358:
        case 0xA35A:
            return size(id, begin, end, 4);
        default:
            return true;
        }
    }

    bool mapPart(std::uint32_t id, std::size_t begin, std::size_t end)
    {
        // The reader looks at the first two bytes of every map and reads a
        // strength chunk found there by its own size.
        if ((id == 0x0030 || id == 0x0031) && !valueSize(id, begin, end, false))
            return false;
        return material(id, begin, end);
    }

    bool object(std::uint32_t id, std::size_t begin, std::size_t end)
    {
        std::uint32_t count = 0;
        switch (id) {
        case 0x4100: // triangle mesh
            return children(begin, end, &Walk3ds::object);
        case 0x4110: // vertices
            return counted(id, begin, end, 12, true, count);
        case 0x4111: // vertex flags
            return counted(id, begin, end, 2, true, count);
        case 0x4120: // faces, then their smoothing and material groups
            if (!counted(id, begin, end, 8, false, count))
                return false;
            faces_ = count;
            haveFaces_ = true;
            return children(begin + 2 + 8 * std::size_t(count), end, &Walk3ds::object);
        case 0x4130: { // a material's faces
            std::size_t after;
            if (!named(id, begin, end, after) || !counted(id, after, end, 2, true, count))
                return false;
            for (std::size_t i = 0, p = after + 2; i < count; ++i, p += 2) {
                if (le16(d_ + p) >= largestGroupFace_) {
                    largestGroupFace_ = le16(d_ + p);
                    largestGroupFaceAt_ = p;
                }
            }
            haveGroups_ = haveGroups_ || count > 0;
            return true;
        }
        case 0x4140: // texture coordinates
            return counted(id, begin, end, 8, true, count);
        case 0x4150: // smoothing groups, one per face read so far
            return size(id, begin, end, 4 * std::size_t(faces_));
        case 0x4160: // matrix
            return size(id, begin, end, 48);
        case 0x4165: // colour
            return size(id, begin, end, 1);
        default:
            return true;
        }
    }

    static constexpr int maxDepth = 64;

    const std::uint8_t *d_;
    std::size_t n_;
    std::vector<NamedTexture> *textures_;
    std::string fault_;
    int depth_ = 0;
    std::uint32_t faces_ = 0;
    bool haveFaces_ = false;
    bool haveGroups_ = false;
    std::uint32_t largestGroupFace_ = 0;
    std::size_t largestGroupFaceAt_ = 0;
};

} // namespace

std::string tgaFault(const std::uint8_t *data, std::size_t size)
{
    if (size < 18)
        return "TGA file shorter than its header";
    const std::uint32_t idLength = data[0];
    const std::uint32_t mapType = data[1];
    const std::uint32_t type = data[2];
    const std::uint32_t mapLength = le16(data + 5);
    const std::uint32_t mapEntryBits = data[7];
    const std::uint32_t width = le16(data + 12);
    const std::uint32_t height = le16(data + 14);
    const std::uint32_t depth = data[16];
    if (type != 1 && type != 2 && type != 3 && type != 10)
        return "TGA picture of type " + std::to_string(type) + ", which the engine does not read";
    if (const std::string sides = sideFault(width, height); !sides.empty())
        return "TGA " + sides;
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return "TGA picture of " + std::to_string(depth) + " bits a pixel";
    std::size_t p = 18 + idLength;
    if (mapType != 0) {
        if (mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
            return "TGA colour map of " + std::to_string(mapEntryBits) + " bits an entry";
        p += std::size_t(mapEntryBits / 8) * mapLength;
    }
    // Eight bits a pixel are grey levels or colour map entries, any of 256.
    if (depth == 8 && type != 3 && (mapType == 0 || mapLength < 256))
        return "TGA picture of colour map entries without a full colour map";
    if (p > size)
        return "TGA file cut off before its pixels";

    const std::size_t pixelBytes = depth / 8;
    const std::size_t pixels = std::size_t(width) * height;
    if (type != 10) {
        if (size - p < pixels * pixelBytes)
            return "TGA file of " + std::to_string(size) + " bytes, too short for its " +
                   std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return "";
    }
    // The engine's run-length decoder writes whole packets, so a packet that
    // runs past the last pixel writes past the picture.
    for (std::size_t done = 0; done < pixels;) {
        if (p >= size)
            return "TGA run-length data cut off";
        const std::uint32_t header = data[p++];
        const std::size_t count = (header & 0x7F) + 1;
        if (count > pixels - done)
            return at("TGA run-length packet runs past the picture's last pixel", p - 1);
        const std::size_t bytes = header & 0x80 ? pixelBytes : count * pixelBytes;
        if (size - p < bytes)
            return "TGA run-length data cut off";
        p += bytes;
        done += count;
    }
    return "";
}

std::string pngFault(const std::uint8_t *data, std::size_t size)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || !std::equal(signature, signature + 8, data))
        return "not a PNG file";
    std::uint32_t width = 0, height = 0, bits = 0, colour = 0;
    std::uint64_t compressed = 0;
    bool header = false;
    for (std::size_t p = 8;;) {
        if (size - p < 12)
            return "PNG file cut off before its end chunk";
        const std::uint32_t length = be32(data + p);
        const std::uint32_t type = be32(data + p + 4);
        if (length > 0x7FFFFFFF || length > size - p - 12)
            return at("PNG chunk runs past the end of the file", p);
        if (!header) {
            if (type != 0x49484452 /* IHDR */ || length != 13)
                return "PNG file without its header chunk first";
            width = be32(data + p + 8);
            height = be32(data + p + 12);
            bits = data[p + 16];
            colour = data[p + 17];
            header = true;
            if (const std::string sides = sideFault(width, height); !sides.empty())
                return "PNG " + sides;
        } else if (type == 0x49444154 /* IDAT */) {
            compressed += length;
        } else if (type == 0x49454E44 /* IEND */) {
            break;
        }
        p += 12 + std::size_t(length);
    }
    // Deflate packs at most 1032 bytes into one: fewer compressed bytes than
    // that allows cannot hold the picture the header claims.
    const std::uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const std::uint64_t rowBytes =
        (std::uint64_t(width) * channels * std::max<std::uint32_t>(bits, 1) + 7) / 8;
    const std::uint64_t raw = (rowBytes + 1) * height;
    if (raw > compressed * 1032 + 1032)
        return "PNG file of " + std::to_string(size) + " bytes, too short for its " + std::to_string(width) +
               " x " + std::to_string(height) + " pixels";
    return "";
}

// The engine hands libjpeg the file with a source that has nothing more to
// give at its end yet says it has: libjpeg then reads on past the buffer. It
// reads only up to the end-of-image marker, so that marker must be there,
// with every segment and every scan's coded data whole before it.
std::string jpegFault(const std::uint8_t *data, std::size_t size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return "not a JPEG file";
    const char *const cut = "JPEG file cut off before its end marker";
    std::uint32_t width = 0, height = 0, components = 0;
    bool huffman = false, sequential = false, frame = false, scanned = false, onlyScanDone = false;
    for (std::size_t p = 2;;) {
        if (size - p < 2)
            return cut;
        if (data[p] != 0xFF)
            return at("JPEG file out of step: no marker where one belongs", p);
        const std::uint32_t marker = data[p + 1];
        if (marker == 0xFF) { // fill byte
            ++p;
            continue;
        }
        if (marker == 0xD9)
            return frame ? "" : "JPEG file without a frame header";
        // When a file has one scan, the engine has freed a buffer of its own
        // by the time libjpeg reads what follows that scan, and frees it again
        // if libjpeg gives up there: nothing but the end may follow.
        if (onlyScanDone)
            return at("JPEG file with more after its only scan", p);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            p += 2;
            continue;
        }
        if (size - p < 4)
            return cut;
        const std::uint32_t length = be16(data + p + 2);
        if (length < 2 || length > size - p - 2)
            return at("JPEG segment runs past the end of the file", p);
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (length < 8)
                return at("JPEG frame header too short", p);
            height = be16(data + p + 5);
            width = be16(data + p + 7);
            if (const std::string sides = sideFault(width, height); !sides.empty())
                return "JPEG " + sides;
            huffman = marker <= 0xC7;
            sequential = marker == 0xC0 || marker == 0xC1;
            components = data[p + 9];
            frame = true;
        }
        p += 2 + length;
        if (marker != 0xDA)
            continue;
        // Start of scan: coded data up to the next marker that is not a
        // stuffed zero or a restart.
        if (!frame)
            return "JPEG scan before its frame header";
        const bool first = !scanned;
        const bool allComponents = length >= 3 && data[p - length + 2] == components;
        const std::size_t scan = p;
        while (p + 1 < size && !(data[p] == 0xFF && data[p + 1] != 0x00 && data[p + 1] != 0xFF &&
                                 !(data[p + 1] >= 0xD0 && data[p + 1] <= 0xD7)))
            ++p;
        if (p + 1 >= size)
            return cut;
        // Every 8 x 8 block costs the first Huffman-coded scan at least a bit.
        const std::uint64_t blocks = std::uint64_t((width + 7) / 8) * ((height + 7) / 8);
        if (huffman && first && p - scan < blocks / 8)
            return "JPEG file of " + std::to_string(size) + " bytes, too short for its " +
                   std::to_string(width) + " x " + std::to_string(height) + " pixels";
        scanned = true;
        onlyScanDone = first && sequential && allComponents;
    }
}

std::string model3dsFault(const std::uint8_t *data, std::size_t size, std::vector<NamedTexture> *textures)
{
    return Walk3ds(data, size, textures).run();
}

std::string fault(const std::string &file, const std::uint8_t *data, std::size_t size,
                  std::vector<NamedTexture> *textures)
{
    const std::string ext = extension(file);
    if (ext == "tga")
        return tgaFault(data, size);
    if (ext == "png")
        return pngFault(data, size);
    if (ext == "jpg" || ext == "jpeg")
        return jpegFault(data, size);
    if (ext == "3ds")
        return model3dsFault(data, size, textures);
    return "";
}

} // namespace assetcheck
