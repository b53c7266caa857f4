// The title menu's and the pause menu's buttons, made from their tables:
// each as large as its own picture at the interface's scale, and a click
// anywhere in that box, edges included, is a click on it.
#include "harness.h"

#include "assets/assets.h"
#include "assets/scaled.h"
#include "ui/layout.h"
#include "ui/menu_buttons.h"

#include <string>

namespace
{

struct WindowCase {
    irr::s32 w;
    irr::s32 h;
};

// All are 4:3, at 1, 1.5, 2 and 3 times 800 x 600; each test below runs once for each size.
const WindowCase windowCases[] = {{800, 600}, {1200, 900}, {1600, 1200}, {2400, 1800}};

class TableButtons : public GameTest, public ::testing::WithParamInterface<WindowCase>
{
  protected:
    // The picture's sides as the file painted for the scale has them.
    irr::core::dimension2d<irr::s32> pictureSize(const char *picture) const
    {
        const std::string file = asset::scaledAsset(picture, layout::scale(GetParam().w, GetParam().h));
        irr::video::IImage *image = driver->createImageFromFile(assetPath(file.c_str()).c_str());
        // A picture that will not load gives 0 x 0, so the size comparison fails under the
        // picture's name instead of a null pointer being used.
        if (!image)
            return {0, 0};
        // Copied before the drop, which gives up the reference createImageFromFile handed over and
        // can free the image.
        const irr::core::dimension2d<irr::u32> size = image->getDimension();
        image->drop();
        return {static_cast<irr::s32>(size.Width), static_cast<irr::s32>(size.Height)};
    }
    // The length is a template parameter so that tables of different lengths share one check. A
    // failed ASSERT_NE leaves only this function; the calling test goes on.
    template <std::size_t n> void expectAsLargeAsTheirPictures(const std::array<MenuButton, n> &table)
    {
        for (const MenuButton &row : table) {
            irr::gui::IGUIElement *button = element(row.id);
            ASSERT_NE(button, nullptr) << row.picture;
            const irr::core::rect<irr::s32> box = button->getAbsolutePosition();
            EXPECT_EQ(box, row.place(GetParam().w, GetParam().h, layout::scale(GetParam().w, GetParam().h)))
                << row.picture;
            EXPECT_EQ(box.getSize(), pictureSize(row.picture)) << row.picture;
            EXPECT_TRUE(button->isPointInside(box.UpperLeftCorner)) << row.picture;
            EXPECT_TRUE(button->isPointInside(box.LowerRightCorner)) << row.picture;
            // Both corners count as inside, so the point tried here lies one pixel past the lower
            // right one: for a corner at (150, 80) that is (151, 81).
            EXPECT_FALSE(button->isPointInside(box.LowerRightCorner + irr::core::position2d<irr::s32>(1, 1)))
                << row.picture;
        }
    }
};

TEST_P(TableButtons, TitleMenuButtonsAreTheirPicturesSize)
{
    startGame(true, GetParam().w, GetParam().h);
    frameAfter(16);
    expectAsLargeAsTheirPictures(titleMenuButtons);
}

TEST_P(TableButtons, PauseMenuButtonsAreTheirPicturesSize)
{
    startGame(true, GetParam().w, GetParam().h);
    frameAfter(16);
    // The pause menu needs a running game: N starts one from the title menu, then P pauses it.
    tap(irr::KEY_KEY_N);
    ASSERT_EQ(game->gameState, gamestate::playing);
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    expectAsLargeAsTheirPictures(pauseMenuButtons);
}

INSTANTIATE_TEST_SUITE_P(MenuButtons, TableButtons, ::testing::ValuesIn(windowCases),
                         [](const ::testing::TestParamInfo<WindowCase> &test) {
                             // Gives names such as 800x600; GoogleTest wants them unique and free
                             // of spaces and punctuation.
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

} // namespace
