/*
 * Composes the settings XML as plain text and writes it into a folder. Values go in exactly as
 * given, without XML escaping.
 */
#include "settings_file.h"

#include <fstream>

namespace
{

// The leading space lets results be chained: "800" for width gives a space and width="800", an
// unset value gives nothing, and a set but empty one still gives width="".
std::string attribute(const char *name, const std::optional<std::string> &value)
{
    return value ? std::string(" ") + name + "=\"" + *value + "\"" : std::string();
}

} // namespace

std::string settingsDocument(const SettingsText &values)
{
    std::string text = "<?xml version=\"1.0\" ?>\n<" + values.root + ">\n    <resolution" +
                       attribute("width", values.width) + attribute("height", values.height) +
                       attribute("windowed", values.windowed) + " />\n";
    if (values.renderer)
        text += "    <!-- display options are 'opengl, 'software' or 'software2'. Maybe 'directx' will be "
                "available in future.-->\n    <display" +
                attribute("render", values.renderer) + " />\n";
    return text + "    <volume" + attribute("sound", values.sound) + attribute("music", values.music) +
           " />\n</" + values.root + ">\n";
}

std::string writeSettingsFile(const std::filesystem::path &folder, const SettingsText &values)
{
    std::string name = (folder / "settings.xml").string();
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // name is returned.
    std::ofstream(name, std::ios::binary) << settingsDocument(values);
    return name;
}
