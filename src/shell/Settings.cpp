#include "shell/Settings.h"

#include "files/player_files.h"
#include "files/xml_document.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

const char *const rendererComment =
    " display options are 'opengl, 'software' or 'software2'. Maybe 'directx' will be available in future.";

// Null when the element is missing, is not an element node, or lacks the attribute. The text
// belongs to the document, so it must be used or copied while the document lives.
const char *attribute(const TiXmlElement *root, const char *element, const char *name)
{
    const TiXmlNode *node = root->FirstChild(element);
    const TiXmlElement *child = node ? node->ToElement() : nullptr;
    return child ? child->Attribute(name) : nullptr;
}

// The file is written back as UTF-8. Text that is not (a Latin-1 file's, say)
// would make TinyXML misread the rewritten file and lose every setting in it.
bool isUtf8(const char *text)
{
    // The lead byte tells how many continuation bytes must follow. A Latin-1 e acute (0xE9) claims
    // two, and a plain letter or the end of the text after it fails the test.
    for (const auto *p = reinterpret_cast<const unsigned char *>(text); *p;) {
        const unsigned char lead = *p++;
        int more = 0;
        if (lead < 0x80)
            continue;
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3;
        else
            return false;
        // The terminating zero is no continuation byte either, so a sequence cut short returns
        // here before the loop can run past the end.
        for (; more > 0; --more, ++p)
            if ((*p & 0xC0) != 0x80)
                return false;
    }
    return true;
}

std::string formatVolume(irr::f32 volume)
{
    char text[64];
    // Six decimals, so 0.15f becomes 0.150000. Even the largest float needs fewer than 50
    // characters in this form, so the buffer holds any value.
    std::snprintf(text, sizeof text, "%f", volume);
    return text;
}

} // namespace

Settings::Settings()
{
    get();
}

void Settings::defaults()
{
    irr::SIrrlichtCreationParameters probe;
    // The null driver renders nothing and needs no game window; the device exists only to be asked
    // for the desktop's size.
    probe.DriverType = irr::video::EDT_NULL;
    probe.WindowSize = irr::core::dimension2d<irr::u32>(640, 480);
    probe.Bits = 16;
    probe.Fullscreen = false;
    probe.Stencilbuffer = false;
    probe.Vsync = false;
    probe.EventReceiver = nullptr;
    probe.LoggingLevel = irr::ELL_NONE; // a probe, not the game's device
    irr::IrrlichtDevice *temporary = irr::createDeviceEx(probe);

    irr::core::dimension2d<irr::u32> desktop(0, 0);
    if (temporary) {
        // Read before the drop, because the mode list belongs to the device. Without a device the
        // size stays 0 x 0 and the fallback below applies.
        desktop = temporary->getVideoModeList()->getDesktopResolution();
        temporary->drop();
    }
    // One zero side is enough to call the size unknown: that gives an 800 x 600 window, while a
    // known size gives full screen at that size.
    if (desktop.Width == 0 || desktop.Height == 0) {
        windowWidth = fallbackWidth;
        windowHeight = fallbackHeight;
        windowed = 1;
    } else {
        windowWidth = static_cast<irr::s32>(desktop.Width);
        windowHeight = static_cast<irr::s32>(desktop.Height);
        windowed = 0;
    }
    soundVolume = 0.5f;
    musicVolume = 0.15f;
    renderer = "opengl";
}

namespace
{

// missingDefault: a value the file lacks takes its default (the reading at
// start-up), or else keeps the record's own.
bool readSettingsFile(Settings &settings, bool missingDefault)
{
    // Whatever stands in the file's place (junk, a folder, a FIFO, a huge or
    // deeply nested file) reads as no settings at all.
    TiXmlDocument document;
    std::string unreadable;
    if (!load_xml_document(configFile("settings.xml").c_str(), document, unreadable))
        return false;
    const TiXmlElement *root = document.RootElement();
    if (!root)
        return false;

    const char *sound = attribute(root, "volume", "sound");
    const char *music = attribute(root, "volume", "music");
    const char *render = attribute(root, "display", "render");
    if (render && !isUtf8(render))
        render = nullptr;
    const char *width = attribute(root, "resolution", "width");
    const char *height = attribute(root, "resolution", "height");
    const char *window = attribute(root, "resolution", "windowed");

    // A hand-edited file may lack a value: that one takes its default.
    if (missingDefault && (!sound || !music || !render || !width || !height || !window))
        settings.defaults();

    if (sound)
        settings.soundVolume = volumeFromText(sound);
    if (music)
        settings.musicVolume = volumeFromText(music);
    if (render)
        settings.renderer = render;
    if (width)
        settings.windowWidth = windowSizeFromText(width);
    if (height)
        settings.windowHeight = windowSizeFromText(height);
    if (window)
        settings.windowed = std::strcmp(window, "true") == 0 ? 1 : 0;
    return true;
}

} // namespace

void Settings::get()
{
    if (!readSettingsFile(*this, true))
        defaults();
}

bool Settings::readFile()
{
    return readSettingsFile(*this, false);
}

void Settings::write()
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));

    auto *root = new TiXmlElement("settings");
    document.LinkEndChild(root);

    auto *resolution = new TiXmlElement("resolution");
    resolution->SetAttribute("width", windowWidth);
    resolution->SetAttribute("height", windowHeight);
    resolution->SetAttribute("windowed", windowed != 0 ? "true" : "false");
    root->LinkEndChild(resolution);

    root->LinkEndChild(new TiXmlComment(rendererComment));

    auto *display = new TiXmlElement("display");
    display->SetAttribute("render", renderer.c_str());
    root->LinkEndChild(display);

    auto *volume = new TiXmlElement("volume");
    volume->SetAttribute("sound", formatVolume(soundVolume).c_str());
    volume->SetAttribute("music", formatVolume(musicVolume).c_str());
    root->LinkEndChild(volume);

    // A file that cannot be written leaves the run on the values in memory,
    // and the old file as it was.
    std::string reason;
    const std::string file = configFile("settings.xml");
    if (!save_xml_document(file.c_str(), document, reason))
        std::fprintf(stderr, "orbivane: %s: %s\n", file.c_str(), reason.c_str());
}

irr::s32 windowSizeFromText(const char *text)
{
    // strtoll stops at the ends of its own range, so even longer numbers reach the clamp with the
    // right sign: "99999999999" gives 2147483647.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<irr::s32>(std::clamp<long long>(value, std::numeric_limits<irr::s32>::min(),
                                                       std::numeric_limits<irr::s32>::max()));
}

irr::f32 volumeFromText(const char *text)
{
    const double value = std::atof(text);
    if (!(value > 0.0)) // below 0, or no number at all
        return 0.0f;
    return value < 1.0 ? static_cast<irr::f32>(value) : 1.0f;
}
