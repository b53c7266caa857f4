/*
 * Measures and lays out the whole table once, in the constructor, and draws it from the stored
 * rows afterwards. The constructor picks one-line or two-line rows, cuts names, drops rows that do
 * not fit and sets the element's rectangle; draw repeats the same line heights and offsets, so the
 * two must change together. A new window size or a new entry needs a new element.
 */
#include "game/ScoreBoard.h"

#include "game/layout.h"

#include <algorithm>

namespace
{

// Plain pixels, not multiplied by the interface scale.
const irr::s32 margin = 8;
const irr::s32 gap = 8;

const irr::video::SColor captionColour(255, 255, 255, 255);
const irr::video::SColor rowColour(255, 190, 215, 255);
const irr::video::SColor markedColour(255, 255, 214, 64);
const irr::video::SColor markedBacking(80, 255, 180, 40);

irr::s32 widthOf(irr::gui::IGUIFont *font, const std::wstring &text)
{
    // Signed, so that the subtractions in the layout can go below zero instead of wrapping.
    return static_cast<irr::s32>(font->getDimension(text.c_str()).Width);
}

std::wstring widen(const std::string &text)
{
    // Names hold printable ASCII only.
    return std::wstring(text.begin(), text.end());
}

// The name whole where it fits in room pixels, else as much of it as fits
// before an ellipsis, so that a cut name never passes for a whole one.
std::wstring fitted(irr::gui::IGUIFont *font, const std::wstring &name, irr::s32 room)
{
    if (widthOf(font, name) <= room)
        return name;
    std::wstring cut = name;
    // Takes one character at a time from the end; where not even the ellipsis fits, the loop stops
    // at an empty cut and the ellipsis stands alone.
    while (!cut.empty() && widthOf(font, cut + ScoreBoard::ellipsis) > room)
        cut.pop_back();
    return cut + ScoreBoard::ellipsis;
}

} // namespace

// The base gets an empty rectangle because the size is known only after the font has measured the
// texts.
ScoreBoard::ScoreBoard(irr::gui::IGUIEnvironment *environment, const HighScores &table, GameMode mode,
                       int marked, irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale)
    : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                  irr::core::rect<irr::s32>(0, 0, 0, 0)),
      caption_(captionOf(mode))
{
    irr::gui::IGUIFont *font = environment->getSkin()->getFont();
    lineHeight_ = static_cast<irr::s32>(font->getDimension(L"Ag").Height);

    std::vector<Row> all;
    for (std::size_t i = 0; i < table.entries().size(); ++i) {
        const HighScore &e = table.entries()[i];
        // Ranks count from 1 but marked from 0, so a marked of -1 matches no row.
        all.push_back(Row{std::to_wstring(i + 1) + L".", widen(e.name), std::to_wstring(e.score),
                          static_cast<int>(i) == marked});
    }
    irr::s32 nameWidth = 0, scoreWidth = 0;
    // Wide enough for two digits whatever the number of entries, so names begin at the same place
    // in a short table and a long one.
    rankWidth_ = widthOf(font, L"10.");
    for (const Row &row : all) {
        nameWidth = std::max(nameWidth, widthOf(font, row.name));
        scoreWidth = std::max(scoreWidth, widthOf(font, row.score));
    }

    // Below the lives text, left of the buttons.
    const irr::s32 stripTop = layout::livesText(scale).LowerRightCorner.Y + 10;
    // One margin left of the table and one before the buttons: buttons beginning at 200 leave 200
    // - 16 = 184 pixels.
    const irr::s32 columnWidth =
        layout::newGameButton(screenWidth, screenHeight).UpperLeftCorner.X - 2 * margin;
    const irr::s32 oneLine = rankWidth_ + gap + nameWidth + gap + scoreWidth;
    twoLines_ = oneLine > columnWidth;
    // Where even a line of its own is too narrow for the widest name, names
    // are cut to the room there is.
    if (twoLines_) {
        // With the score on the line below, the name may take everything right of the rank.
        const irr::s32 nameRoom = columnWidth - rankWidth_ - gap;
        nameWidth = std::max(0, std::min(nameWidth, nameRoom));
        for (Row &row : all)
            row.name = fitted(font, row.name, nameRoom);
    }
    const irr::s32 rowsWidth =
        twoLines_ ? rankWidth_ + gap + std::max(nameWidth, scoreWidth) : std::max(oneLine, 0);
    const irr::s32 firstRows = stripTop + lineHeight_ + 4;
    const irr::s32 rowHeight = lineHeight_ * (twoLines_ ? 2 : 1);
    // Whole rows only: a height of 480 with rows from 100 and 32 pixels each gives 372 / 32 = 11,
    // and with two-line rows of 64 gives 5. A strip that is already full gives 0, not a negative
    // count.
    const irr::s32 room = std::max(0, (screenHeight - margin - firstRows) / rowHeight);
    emptyTable_ = all.empty();
    {
        const std::size_t shown = std::min(all.size(), static_cast<std::size_t>(room));
        // The first places are kept; what does not fit is dropped from the end.
        rows_.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shown));
    }

    irr::s32 width =
        std::max({widthOf(font, caption_), all.empty() ? widthOf(font, emptyLine) : 0, rowsWidth});
    width = std::max(0, std::min(width, columnWidth));
    irr::s32 height =
        lineHeight_ + 4 + (all.empty() ? lineHeight_ : rowHeight * static_cast<irr::s32>(rows_.size()));
    height = std::min(height, std::max(0, screenHeight - margin - stripTop));
    setRelativePosition(irr::core::rect<irr::s32>(margin, stripTop, margin + width, stripTop + height));
    setTabStop(false);
    // The environment holds it from here on, as it does the elements it makes.
    drop();
}

irr::s32 ScoreBoard::nameLeft() const
{
    return rankWidth_ + gap;
}

void ScoreBoard::draw()
{
    if (!IsVisible)
        return;
    irr::gui::IGUIFont *font = Environment->getSkin()->getFont();
    const irr::core::rect<irr::s32> &box = AbsoluteRect;
    const irr::core::rect<irr::s32> *clip = &AbsoluteClippingRect;
    const irr::s32 left = box.UpperLeftCorner.X, right = box.LowerRightCorner.X;
    irr::s32 y = box.UpperLeftCorner.Y;

    // Reads y by reference, so each call draws at the height the code below has reached by then.
    auto line = [&](const std::wstring &text, irr::s32 x, irr::video::SColor colour) {
        font->draw(text.c_str(), irr::core::rect<irr::s32>(x, y, right, y + lineHeight_), colour, false,
                   false, clip);
    };
    line(caption_, left, captionColour);
    y += lineHeight_ + 4;
    if (emptyTable_)
        line(emptyLine, left, rowColour);
    for (const Row &row : rows_) {
        const irr::s32 rowHeight = lineHeight_ * (twoLines_ ? 2 : 1);
        const irr::video::SColor colour = row.marked ? markedColour : rowColour;
        // Drawn before the texts so that they lie over it, and as high as both lines of a two-line
        // row.
        if (row.marked)
            Environment->getVideoDriver()->draw2DRectangle(
                markedBacking, irr::core::rect<irr::s32>(left - 4, y, right + 4, y + rowHeight), clip);
        // Set against the right edge of the rank column, so that the points of 9. and 10. line up.
        line(row.rank, left + rankWidth_ - widthOf(font, row.rank), colour);
        line(row.name, left + nameLeft(), colour);
        // Moves down to the score's own line; with the step after the score, the row takes the two
        // line heights the constructor counted.
        if (twoLines_)
            y += lineHeight_;
        line(row.score, right - widthOf(font, row.score), colour);
        y += lineHeight_;
    }
    IGUIElement::draw();
}
