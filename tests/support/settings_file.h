// settings.xml as tests write it: the game's own layout, with the values as
// texts, so that a test can also give what the game would never write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SettingsText {
    std::optional<std::string> width = "800", height = "600", windowed = "true";
    std::optional<std::string> renderer = "opengl";
    std::optional<std::string> sound = "0.500000", music = "0.150000";
    // The document element's name: anything but "settings" is another file.
    std::string root = "settings";
};

// The document, attributes in the game's order; a value left unset leaves its
// attribute out (and the display element, for the renderer).
std::string settingsDocument(const SettingsText &values);
// Writes folder/settings.xml and returns its full name.
std::string writeSettingsFile(const std::filesystem::path &folder, const SettingsText &values);
