/*
 * Turns characters into anti-aliased coverage masks with FreeType, either one hinted glyph at a
 * time or as a whole composed line. Both ways load a glyph into the face's single slot, render it
 * there and copy the pixels out before the next load overwrites them. The size and transform are
 * state on the shared face, so each method sets the size it needs first, and one object can't
 * serve two threads at once.
 */
#include "assetgen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen
{

struct FontFace::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

FontFace::FontFace(const std::string &path) : impl_(new Impl)
{
    // A constructor that throws never gets its destructor run, so each failure path frees what was
    // made so far.
    if (FT_Init_FreeType(&impl_->lib) != 0) {
        delete impl_;
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
        FT_Done_FreeType(impl_->lib);
        delete impl_;
        throw std::runtime_error("cannot open font " + path);
    }
}

FontFace::~FontFace()
{
    // The face belongs to the library, so it goes first.
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->lib);
    delete impl_;
}

namespace
{

// Rows are stepped by pitch, which may be wider than the ink because of padding. An empty bitmap,
// such as a space, gives an empty mask.
Mask fromBitmap(const FT_Bitmap &bm)
{
    Mask m(int(bm.width), int(bm.rows));
    for (int y = 0; y < int(bm.rows); ++y)
        for (int x = 0; x < int(bm.width); ++x)
            m.at(x, y) = float(bm.buffer[y * bm.pitch + x]) / 255.0f;
    return m;
}

void check(FT_Error e, const char *what)
{
    if (e != 0)
        throw std::runtime_error(std::string("FreeType: ") + what);
}

} // namespace

Glyph FontFace::hintedGlyph(char32_t c, int pixelSize)
{
    FT_Face f = impl_->face;
    check(FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize)), "pixel size");
    // Clears any slant left behind if line() threw before its own reset.
    FT_Set_Transform(f, nullptr, nullptr);
    const FT_UInt index = FT_Get_Char_Index(f, FT_ULong(c));
    check(FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL), "load glyph");
    check(FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL), "render glyph");
    Glyph g;
    g.coverage = fromBitmap(f->glyph->bitmap);
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest, so 480 (7.5 pixels) becomes 8.
    g.advance = int((f->glyph->advance.x + 32) >> 6);
    return g;
}

int FontFace::ascender(int pixelSize)
{
    check(FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize)), "pixel size");
    return int((impl_->face->size->metrics.ascender + 63) >> 6);
}

int FontFace::descender(int pixelSize)
{
    check(FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize)), "pixel size");
    // FreeType gives the descender as negative, so it is negated before rounding up: -200 becomes
    // 263 >> 6 = 4.
    return int((-impl_->face->size->metrics.descender + 63) >> 6);
}

TextLine FontFace::line(const std::u32string &text, float pixelSize, float shear, float tracking,
                        float stretch)
{
    FT_Face f = impl_->face;
    // At 72 dpi a point is a pixel, so fractional pixel sizes survive as 1/64 steps.
    check(FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(pixelSize * 64.0f)), 72, 72), "char size");

    struct Placed {
        Mask m;
        int x, y; // top-left in line coordinates, y down, baseline at 0
    };
    std::vector<Placed> placed;
    // The matrix is 16.16 fixed point. Shear is multiplied by stretch so the slant follows the
    // stretched height: with shear 0.2 and stretch 1.5, a point 10 up moves to 15 up and 3 across,
    // which is 0.2 * 15.
    FT_Matrix matrix{0x10000, FT_Fixed(std::lround(shear * stretch * 65536.0)), 0,
                     FT_Fixed(std::lround(stretch * 65536.0))};
    const bool kerning = FT_HAS_KERNING(f);
    FT_UInt previous = 0;
    double pen = 0; // pixels
    for (char32_t c : text) {
        const FT_UInt index = FT_Get_Char_Index(f, FT_ULong(c));
        if (kerning && previous && index) {
            FT_Vector k;
            if (FT_Get_Kerning(f, previous, index, FT_KERNING_UNFITTED, &k) == 0)
                pen += double(k.x) / 64.0;
        }
        // The fraction of the pen is rendered into the glyph and the whole part goes into its
        // position: 10.25 gives an offset of 16/64 and a column of 10. Floor keeps the fraction
        // positive when kerning pulls the pen below zero.
        const double whole = std::floor(pen);
        FT_Vector delta{FT_Pos(std::lround((pen - whole) * 64.0)), 0};
        FT_Set_Transform(f, &matrix, &delta);
        check(FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "load glyph");
        check(FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL), "render glyph");
        Placed p{fromBitmap(f->glyph->bitmap), int(whole) + f->glyph->bitmap_left, -f->glyph->bitmap_top};
        // Blank glyphs leave no ink but still move the pen below.
        if (p.m.width > 0 && p.m.height > 0)
            placed.push_back(std::move(p));
        // The linear advance is 16.16 and unhinted, so spacing doesn't gather rounding errors.
        pen += double(f->glyph->linearHoriAdvance) / 65536.0 + tracking;
        previous = index;
    }
    FT_Set_Transform(f, nullptr, nullptr);

    TextLine out;
    // Tracking was also added after the last letter; that one is taken off.
    out.advance = float(pen - tracking);
    if (placed.empty())
        return out;
    int x0 = placed[0].x, y0 = placed[0].y, x1 = x0, y1 = y0;
    for (const Placed &p : placed) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.m.width);
        y1 = std::max(y1, p.y + p.m.height);
    }
    out.coverage = Mask(x1 - x0, y1 - y0);
    for (const Placed &p : placed)
        for (int y = 0; y < p.m.height; ++y)
            for (int x = 0; x < p.m.width; ++x) {
                float &d = out.coverage.at(p.x - x0 + x, p.y - y0 + y);
                // Neighbours may overlap, so their ink adds up to full coverage at most: 0.7 and
                // 0.5 give 1.
                d = std::min(1.0f, d + p.m.at(x, y));
            }
    // If the ink starts at column -2, the pen start lies at column 2 of the mask.
    out.originX = float(-x0);
    out.baseline = float(-y0);
    return out;
}

} // namespace assetgen
