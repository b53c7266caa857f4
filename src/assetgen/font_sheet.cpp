#include "assetgen/font_sheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen
{

namespace
{

constexpr int kPixelSize = 13; // DejaVu Sans at 13 px: cells 16 px high
constexpr int kBaseSheetWidth = 256;
constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 126;

struct Cell {
    Glyph glyph;
    int inkShift = 0; // columns the ink moves right inside the cell
    int width = 0;
};

} // namespace

Picture makeFontSheet(const FontFiles &fonts, float step)
{
    // Hinted again at the larger size, not scaled up: the strokes stay sharp.
    const int pixelSize = static_cast<int>(std::lround(kPixelSize * step));
    int sheetWidth = kBaseSheetWidth;
    while (float(sheetWidth) < kBaseSheetWidth * step)
        sheetWidth *= 2;
    FontFace face(fonts.sans);
    // Hinted metrics grow by less than the step; rows of space above and
    // below bring a line to the base line's height times the step, so the
    // table's and the HUD's lines keep their 800 x 600 proportions.
    const int baseCell = face.ascender(kPixelSize) + face.descender(kPixelSize);
    const int natural = face.ascender(pixelSize) + face.descender(pixelSize);
    const int cellHeight = std::max(natural, static_cast<int>(std::lround(float(baseCell) * step)));
    const int ascent = face.ascender(pixelSize) + (cellHeight - natural) / 2;

    std::vector<Cell> cells;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        Cell cell;
        cell.glyph = face.hintedGlyph(c, pixelSize);
        const Glyph &g = cell.glyph;
        // The advance is the cell width, so bearings are baked in; ink that
        // overhangs the advance widens the cell rather than being cut off.
        const int inkLeft = std::min(0, g.left);
        const int inkRight = std::max(g.advance, g.left + g.coverage.width);
        cell.inkShift = -inkLeft;
        cell.width = inkRight - inkLeft;
        cells.push_back(std::move(cell));
    }

    // Rows of cells; the row below each one holds the lower-right markers,
    // which sit one pixel past a cell's bottom-right corner.
    struct Slot {
        int x, y;
    };
    std::vector<Slot> slots;
    int x = 0, y = 0;
    for (const Cell &cell : cells) {
        // +1 keeps room for the last lower-right marker of the row.
        if (x + cell.width + 1 > sheetWidth) {
            x = 0;
            y += cellHeight + 1;
        }
        slots.push_back({x, y});
        x += cell.width;
    }
    int height = y + cellHeight + 1;
    int pow2 = 1;
    while (pow2 < height)
        pow2 *= 2;
    height = pow2;

    Picture pic;
    pic.width = sheetWidth;
    pic.height = height;
    pic.argb.assign(size_t(sheetWidth) * size_t(height), kFontBackground);
    auto put = [&](int px, int py, uint32_t v) { pic.argb[size_t(py) * sheetWidth + px] = v; };

    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells[i];
        const Slot s = slots[i];
        for (int cy = 0; cy < cellHeight; ++cy)
            for (int cx = 0; cx < cell.width; ++cx)
                put(s.x + cx, s.y + cy, 0x00FFFFFFu);
        const Glyph &g = cell.glyph;
        const int ox = s.x + cell.inkShift + g.left;
        const int oy = s.y + ascent - g.top;
        for (int gy = 0; gy < g.coverage.height; ++gy)
            for (int gx = 0; gx < g.coverage.width; ++gx) {
                const int px = ox + gx, py = oy + gy;
                if (py < s.y || py >= s.y + cellHeight)
                    continue; // never spill into a marker row
                const uint32_t a = uint32_t(std::lround(std::clamp(g.coverage.at(gx, gy), 0.0f, 1.0f) * 255));
                put(px, py, a << 24 | 0x00FFFFFFu);
            }
        put(s.x, s.y, kFontTopLeftMarker);
        put(s.x + cell.width, s.y + cellHeight, kFontLowerRightMarker);
    }
    // The first cell (the blank) carries the two reference colours the loader
    // reads from (1, 0) and (2, 0).
    put(1, 0, kFontLowerRightMarker);
    put(2, 0, kFontBackground);
    return pic;
}

} // namespace assetgen
