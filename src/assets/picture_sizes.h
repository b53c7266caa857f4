// The interface pictures' sides at scale 1 (the 800 x 600 layout). The
// generator paints each picture at these sizes and the layout gives its
// element the same box, so a picture and its click area change together.
#pragma once

namespace asset
{

struct Size {
    int width;
    int height;
};

inline constexpr Size titleSize{360, 120};
inline constexpr Size controlsSize{304, 340};
inline constexpr Size gameOverSize{300, 120};
inline constexpr Size pausedSize{400, 120};

// Every menu button is as high as the others; only their widths differ.
inline constexpr int buttonHeight = 34;
inline constexpr int newGameButtonWidth = 168;
inline constexpr int controlsButtonWidth = 159;
inline constexpr int quitButtonWidth = 76;
inline constexpr int stormButtonWidth = 100;
inline constexpr int optionsButtonWidth = 146;
inline constexpr int resumeButtonWidth = 146;
inline constexpr int quitToMenuButtonWidth = 186;

} // namespace asset
