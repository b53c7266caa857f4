#include "ui/ScoreBoard.h"

#include "ui/layout.h"

#include <algorithm>
#include <cmath>

namespace
{

const irr::s32 margin = 8;

const irr::video::SColor captionColour(255, 255, 255, 255);
const irr::video::SColor rowColour(255, 190, 215, 255);
const irr::video::SColor markedColour(255, 255, 214, 64);
const irr::video::SColor markedBacking(80, 255, 180, 40);

using Box = ScoreBoard::Box;

irr::s32 widthOf(irr::gui::IGUIFont *font, const std::wstring &text)
{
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
    while (!cut.empty() && widthOf(font, cut + ScoreBoard::ellipsis) > room)
        cut.pop_back();
    return cut + ScoreBoard::ellipsis;
}

bool across(const Box &r, irr::s32 left, irr::s32 right)
{
    return r.UpperLeftCorner.X < right && left < r.LowerRightCorner.X;
}

// The room between left and right from top down to bottom that none of
// keepClear is in: the top moves below whatever it starts in, the bottom
// stops above whatever comes below.
Box roomAt(irr::s32 left, irr::s32 top, irr::s32 right, irr::s32 bottom, const std::vector<Box> &keepClear)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const Box &r : keepClear)
            if (across(r, left, right) && r.UpperLeftCorner.Y <= top && top < r.LowerRightCorner.Y + margin) {
                top = r.LowerRightCorner.Y + margin;
                moved = true;
            }
    }
    for (const Box &r : keepClear)
        if (across(r, left, right) && r.UpperLeftCorner.Y >= top)
            bottom = std::min(bottom, r.UpperLeftCorner.Y - margin);
    return {left, top, right, std::max(top, bottom)};
}

// What the table needs, measured with the font in use.
struct Measures {
    // gap: between a row's rank, name and score.
    irr::s32 line, captionGap, gap, caption, rank, name, score, shortestCut;
    std::size_t rows;
};

// How the table sits in a room: the room a name has beside its rank and
// score on the row's one line, and how many rows fit.
struct Shape {
    bool usable = false;
    irr::s32 nameRoom = 0;
    std::size_t rows = 0;
    // Rows shown, an empty table's line counted as one.
    std::size_t lines = 0;
};

// A row wrapped onto two lines reads as two entries: a name too wide for
// the room is cut instead, and a room that cannot hold a cut one is unusable.
Shape shapeIn(const Box &room, const Measures &m)
{
    Shape s;
    const irr::s32 width = room.getWidth();
    s.nameRoom = std::min(m.name, width - m.rank - m.gap - m.gap - m.score);
    if (s.nameRoom < std::min(m.name, m.shortestCut) || m.caption > width)
        return s;
    const irr::s32 firstRows = room.UpperLeftCorner.Y + m.line + m.captionGap;
    const std::size_t fit =
        static_cast<std::size_t>(std::max(0, (room.LowerRightCorner.Y - firstRows) / m.line));
    s.rows = std::min(m.rows, fit);
    s.lines = std::min(std::max<std::size_t>(m.rows, 1), fit);
    s.usable = true;
    return s;
}

} // namespace

ScoreBoard::ScoreBoard(irr::gui::IGUIEnvironment *environment, const HighScores &table,
                       const std::vector<const wchar_t *> &captions, std::size_t shown, int marked,
                       irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale, const Box &title,
                       const std::vector<Box> &buttons)
    : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                  irr::core::rect<irr::s32>(0, 0, 0, 0)),
      caption_(shown < captions.size() ? captions[shown] : L"")
{
    irr::gui::IGUIFont *font = environment->getSkin()->getFont();
    lineHeight_ = static_cast<irr::s32>(font->getDimension(L"Ag").Height);
    captionGap_ = static_cast<irr::s32>(std::lround(4.0f * scale));
    // Narrow, so that at the narrowest window a rank, a cut name and a
    // long score still share the strip's line.
    gap_ = std::max(4, static_cast<irr::s32>(std::lround(4.0f * scale)));

    std::vector<Row> all;
    for (std::size_t i = 0; i < table.entries().size(); ++i) {
        const HighScore &e = table.entries()[i];
        all.push_back(Row{std::to_wstring(i + 1) + L".", widen(e.name), std::to_wstring(e.score),
                          static_cast<int>(i) == marked});
    }
    rankWidth_ = widthOf(font, L"10.");
    // The widest caption, so that every mode's table stands in the same place.
    irr::s32 captionsWidth = 0;
    for (const wchar_t *caption : captions)
        captionsWidth = std::max(captionsWidth, widthOf(font, caption));
    Measures m{lineHeight_, captionGap_, gap_, captionsWidth,
               rankWidth_,  0,           0,    widthOf(font, std::wstring(L"W") + ellipsis),
               all.size()};
    for (const Row &row : all) {
        m.name = std::max(m.name, widthOf(font, row.name));
        m.score = std::max(m.score, widthOf(font, row.score));
    }

    std::vector<Box> keepClear;
    for (const Box &box : buttons)
        if (box.getArea() > 0)
            keepClear.push_back(box);
    // The strip left of the buttons, below the lives text and the title.
    irr::s32 stripRight = screenWidth - margin;
    for (const Box &box : keepClear)
        stripRight = std::min(stripRight, box.UpperLeftCorner.X - margin);
    if (title.getArea() > 0)
        keepClear.push_back(title);
    const irr::s32 stripTop =
        layout::livesText(scale).LowerRightCorner.Y + static_cast<irr::s32>(std::lround(10.0f * scale));
    const irr::s32 bottom = screenHeight - margin;
    Box room = roomAt(margin, stripTop, stripRight, bottom, keepClear);
    Shape shape = shapeIn(room, m);

    // A strip too narrow for the caption or for a rank, a cut name and a
    // score side by side: the room elsewhere that shows the most rows (and
    // then the longest names) is taken instead.
    if (!shape.usable) {
        std::vector<irr::s32> lefts{margin}, tops{stripTop}, rights{screenWidth - margin};
        for (const Box &box : keepClear) {
            lefts.push_back(box.LowerRightCorner.X + margin);
            tops.push_back(box.LowerRightCorner.Y + margin);
            rights.push_back(box.UpperLeftCorner.X - margin);
        }
        Shape best;
        Box bestRoom;
        for (irr::s32 top : tops)
            for (irr::s32 left : lefts)
                for (irr::s32 right : rights) {
                    if (top < stripTop || left < margin || right > screenWidth - margin || right <= left)
                        continue;
                    const Box candidate = roomAt(left, top, right, bottom, keepClear);
                    const Shape s = shapeIn(candidate, m);
                    if (s.usable && s.lines > 0 &&
                        (s.lines > best.lines || (s.lines == best.lines && s.nameRoom > best.nameRoom))) {
                        best = s;
                        bestRoom = candidate;
                    }
                }
        if (best.usable) {
            shape = best;
            room = bestRoom;
        }
    }

    if (shape.nameRoom < m.name)
        for (Row &row : all)
            row.name = fitted(font, row.name, shape.nameRoom);
    emptyTable_ = all.empty();
    rows_.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shape.rows));

    const irr::s32 rowsWidth = std::max(m.rank + gap_ + shape.nameRoom + gap_ + m.score, 0);
    irr::s32 width =
        std::max({widthOf(font, caption_), all.empty() ? widthOf(font, emptyLine) : 0, rowsWidth});
    width = std::max(0, std::min(width, room.getWidth()));
    irr::s32 height = lineHeight_ + captionGap_ +
                      (all.empty() ? lineHeight_ : lineHeight_ * static_cast<irr::s32>(rows_.size()));
    height = std::min(height, std::max(0, bottom - room.UpperLeftCorner.Y));
    setRelativePosition(Box(room.UpperLeftCorner.X, room.UpperLeftCorner.Y, room.UpperLeftCorner.X + width,
                            room.UpperLeftCorner.Y + height));
    setTabStop(false);
    // The environment holds it from here on, as it does the elements it makes.
    drop();
}

irr::s32 ScoreBoard::nameLeft() const
{
    return rankWidth_ + gap_;
}

ScoreBoard::Box ScoreBoard::rowBox(std::size_t i) const
{
    const irr::s32 top =
        AbsoluteRect.UpperLeftCorner.Y + lineHeight_ + captionGap_ + lineHeight_ * static_cast<irr::s32>(i);
    return Box(AbsoluteRect.UpperLeftCorner.X, top, AbsoluteRect.LowerRightCorner.X, top + lineHeight_);
}

std::vector<ScoreBoard::Piece> ScoreBoard::pieces() const
{
    irr::gui::IGUIFont *font = Environment->getSkin()->getFont();
    const irr::s32 left = AbsoluteRect.UpperLeftCorner.X, right = AbsoluteRect.LowerRightCorner.X;
    irr::s32 y = AbsoluteRect.UpperLeftCorner.Y;
    std::vector<Piece> out;
    auto add = [&](const std::wstring &text, irr::s32 x, bool marked) {
        out.push_back({text, Box(x, y, x + widthOf(font, text), y + lineHeight_), marked});
    };
    add(caption_, left, false);
    y += lineHeight_ + captionGap_;
    if (emptyTable_)
        add(emptyLine, left, false);
    for (const Row &row : rows_) {
        add(row.rank, left + rankWidth_ - widthOf(font, row.rank), row.marked);
        add(row.name, left + nameLeft(), row.marked);
        add(row.score, right - widthOf(font, row.score), row.marked);
        y += lineHeight_;
    }
    return out;
}

void ScoreBoard::draw()
{
    if (!IsVisible)
        return;
    irr::gui::IGUIFont *font = Environment->getSkin()->getFont();
    const irr::core::rect<irr::s32> *clip = &AbsoluteClippingRect;
    const irr::s32 left = AbsoluteRect.UpperLeftCorner.X, right = AbsoluteRect.LowerRightCorner.X;
    const std::vector<Piece> texts = pieces();
    // A marked row's backing spans from its rank (its first piece) to the
    // bottom of its score (its third).
    for (std::size_t i = 1; i + 2 < texts.size(); i += 3)
        if (texts[i].marked)
            Environment->getVideoDriver()->draw2DRectangle(
                markedBacking,
                Box(left - 4, texts[i].box.UpperLeftCorner.Y, right + 4, texts[i + 2].box.LowerRightCorner.Y),
                clip);
    for (const Piece &piece : texts) {
        const bool caption = &piece == &texts.front();
        const irr::video::SColor colour = caption ? captionColour : piece.marked ? markedColour : rowColour;
        font->draw(piece.text.c_str(), piece.box, colour, false, false, clip);
    }
    IGUIElement::draw();
}
