// Glyph rendering through FreeType, for the bitmap font and the lettering of
// the screen pictures.
#pragma once

#include <string>

#include "assetgen/raster.h"

namespace assetgen
{

// Where the font files are; set once from the command line.
struct FontFiles {
    std::string sans;     // DejaVu Sans
    std::string sansBold; // DejaVu Sans Bold
};

struct Glyph {
    Mask coverage;   // anti-aliased ink, 0..1
    int left = 0;    // from the pen position to the first ink column
    int top = 0;     // from the baseline up to the first ink row
    int advance = 0; // whole pixels to the next pen position
};

struct TextLine {
    Mask coverage;      // cropped to the ink
    float originX = 0;  // pen start in mask coordinates
    float baseline = 0; // baseline row in mask coordinates
    float advance = 0;  // total advance in pixels
};

class FontFace
{
  public:
    // Throws std::runtime_error when the file can't be opened as a font.
    explicit FontFace(const std::string &path);
    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    // A hinted glyph at a whole pixel size, for small crisp text.
    Glyph hintedGlyph(char32_t c, int pixelSize);
    int ascender(int pixelSize);  // pixels above the baseline, rounded up
    int descender(int pixelSize); // pixels below the baseline, rounded up

    // A line of unhinted, kerned text at any size. `shear` slants it (x += shear
    // * height above baseline), `tracking` adds pixels between letters.
    // `stretch` scales the glyphs vertically.
    TextLine line(const std::u32string &text, float pixelSize, float shear = 0.0f, float tracking = 0.0f,
                  float stretch = 1.0f);

  private:
    struct Impl;
    Impl *impl_;
};

} // namespace assetgen
