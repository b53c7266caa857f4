/*
 * Builds the options panel from the optionsRows table and edits a working copy of the settings
 * through it. Buttons act through change, which writes the copy at once; sliders are polled, so a
 * volume reaches the copy at the next readVolumes, whether the mouse or change moved it. Both end
 * in showValues, which writes the captions anew from the present state. The record the screen
 * opened with stays untouched, and applyChanges compares against it to pass on just what differs.
 * When the device is gone, abandon has to come before the destructor.
 */
#include "ui/OptionsScreen.h"

#include "shell/globals.h"
#include "ui/layout.h"
#include "ui/menu_ids.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

// These are the texts kept in the settings; the captions below pair with them by index, so both
// lists must keep the same order. Index 0 is also what an unknown name falls back to.
const char *const OptionsScreen::rendererNames[3] = {"opengl", "software", "software2"};
const wchar_t *const OptionsScreen::rendererCaptions[3] = {L"OpenGL", L"Software (basic)",
                                                           L"Burning's Video"};
static_assert(std::size(OptionsScreen::rendererCaptions) == std::size(OptionsScreen::rendererNames),
              "a caption for each renderer");

namespace
{

using Rect = irr::core::rect<irr::s32>;

const irr::video::SColor ink(255, 235, 245, 255);
const irr::video::SColor dimInk(255, 150, 185, 220);

// The dark glass panel the screen's rows stand on, in the colours of the
// game's pictures, its rim a pixel wide at scale 1 and as much wider as the
// interface is larger.
class Panel : public irr::gui::IGUIElement
{
  public:
    // The rim is rounded and kept to at least one pixel: scale 1.5 gives 2, scale 0.4 would round
    // to 0 and gives 1.
    Panel(irr::gui::IGUIEnvironment *environment, const Rect &box, irr::f32 scale)
        : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1, box),
          rim_(std::max(1, static_cast<irr::s32>(std::lround(scale))))
    {
        setTabStop(false);
    }

    void draw() override
    {
        if (!IsVisible)
            return;
        irr::video::IVideoDriver *video = Environment->getVideoDriver();
        const irr::video::SColor top(240, 18, 41, 92), bottom(240, 5, 13, 41);
        video->draw2DRectangle(AbsoluteRect, top, top, bottom, bottom, &AbsoluteClippingRect);
        Rect ring = AbsoluteRect;
        for (irr::s32 i = 0; i < rim_; ++i) {
            video->draw2DRectangleOutline(ring, irr::video::SColor(255, 92, 209, 255));
            ring = Rect(ring.UpperLeftCorner.X + 1, ring.UpperLeftCorner.Y + 1, ring.LowerRightCorner.X - 1,
                        ring.LowerRightCorner.Y - 1);
        }
        // Draws the children, so it comes last; earlier, the panel's fill would cover the rows.
        IGUIElement::draw();
    }

  private:
    irr::s32 rim_;
};

// Values shown as whole percents; one that was never moved keeps its exact value.
irr::s32 percent(irr::f32 volume)
{
    // The clamp comes before the rounding: 0.256 gives 26, 1.7 gives 100, and a NaN gives 0
    // because fmax returns its other argument.
    return static_cast<irr::s32>(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * 100.0f));
}

std::wstring sizeText(const OptionsScreen::Size &size)
{
    return std::to_wstring(size.Width) + L" x " + std::to_wstring(size.Height);
}

std::size_t rendererIndex(const std::string &renderer)
{
    for (std::size_t i = 0; i < std::size(OptionsScreen::rendererNames); ++i)
        if (renderer == OptionsScreen::rendererNames[i])
            return i;
    // Any other text starts OpenGL.
    return 0;
}

// The skin draws the screen's buttons and sliders: in the pictures' blues.
void colourSkin(irr::gui::IGUISkin *skin)
{
    // The skin belongs to the GUI environment, not to this screen, and the destructor leaves these
    // colours in place.
    skin->setColor(irr::gui::EGDC_3D_FACE, irr::video::SColor(235, 22, 52, 110));
    skin->setColor(irr::gui::EGDC_3D_SHADOW, irr::video::SColor(235, 10, 26, 66));
    skin->setColor(irr::gui::EGDC_3D_DARK_SHADOW, irr::video::SColor(255, 4, 10, 30));
    skin->setColor(irr::gui::EGDC_3D_LIGHT, irr::video::SColor(235, 40, 90, 160));
    skin->setColor(irr::gui::EGDC_3D_HIGH_LIGHT, irr::video::SColor(255, 92, 209, 255));
    skin->setColor(irr::gui::EGDC_BUTTON_TEXT, ink);
    skin->setColor(irr::gui::EGDC_GRAY_TEXT, dimInk);
    skin->setColor(irr::gui::EGDC_SCROLLBAR, irr::video::SColor(235, 6, 16, 44));
    skin->setColor(irr::gui::EGDC_WINDOW_SYMBOL, ink);
}

} // namespace

OptionsScreen::OptionsScreen(const Settings &start, const std::vector<Size> &sizes, irr::s32 screenWidth,
                             irr::s32 screenHeight, irr::f32 scale)
    : settings(start), opened(start), sizes_(sizes)
{
    colourSkin(env->getSkin());
    const bool display = !sizes_.empty();
    // Finds where stepping through the sizes begins. With no match sizeAt_ stays 0, and the
    // settings keep their own size until the row is stepped.
    for (std::size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] ==
            Size(static_cast<irr::u32>(start.windowWidth), static_cast<irr::u32>(start.windowHeight)))
            sizeAt_ = i;

    auto px = [scale](irr::s32 value) {
        return static_cast<irr::s32>(std::lround(static_cast<irr::f32>(value) * scale));
    };
    const irr::s32 rows = optionsRowCount(display);
    const Rect box = layout::optionsPanel(screenWidth, screenHeight, rows, scale);
    const irr::s32 width = box.getWidth();
    panel_ = new Panel(env, box, scale);
    // The root element took its own reference when the panel was made, so the one from new is
    // given up here. The pointer stays good until remove or the end of the GUI.
    panel_->drop();

    auto text = [&](const wchar_t *words, const Rect &place, irr::video::SColor colour,
                    irr::gui::EGUI_ALIGNMENT across) {
        irr::gui::IGUIStaticText *t = env->addStaticText(words, place, false, true, panel_, -1, false);
        t->setOverrideColor(colour);
        t->setTextAlignment(across, irr::gui::EGUIA_CENTER);
        return t;
    };
    text(L"OPTIONS", Rect(0, px(12), width, px(36)), ink, irr::gui::EGUIA_CENTER);

    std::vector<irr::gui::IGUIElement *> items;
    irr::s32 at = 0;
    // A row: its label, then its control from controlLeft to the right end.
    const irr::s32 controlLeft = px(170);
    for (const OptionsRow &row : optionsRows) {
        if (!optionsRowShown(row, display))
            continue;
        // Only rows that are shown advance the count, so a hidden row leaves no gap.
        const Rect r = layout::optionsRow(at++, scale);
        const auto from = [&](irr::s32 left, irr::s32 rightInset) {
            return Rect(left, r.UpperLeftCorner.Y, r.LowerRightCorner.X - rightInset, r.LowerRightCorner.Y);
        };
        text(row.label,
             Rect(r.UpperLeftCorner,
                  irr::core::position2d<irr::s32>(controlLeft - px(8), r.LowerRightCorner.Y)),
             ink, irr::gui::EGUIA_UPPERLEFT);
        Control c{&row};
        if (row.kind == OptionsRow::Kind::volume) {
            // The slider stops px(56) short of the row's right end and the value starts px(50)
            // short of it, which leaves a small gap between them.
            c.slider = env->addScrollBar(true, from(controlLeft, px(56)), panel_, row.id);
            c.slider->setMin(0);
            c.slider->setMax(100);
            c.slider->setSmallStep(1);
            c.slider->setLargeStep(10);
            c.slider->setPos(percent(start.*row.volume));
            // Starting from the slider's own place makes the first readVolumes see no move, so a
            // stored 0.256 shown as 26 is not rewritten as 0.26.
            c.read = c.slider->getPos();
            c.value = text(L"", from(r.LowerRightCorner.X - px(50), 0), ink, irr::gui::EGUIA_LOWERRIGHT);
            items.push_back(c.slider);
        } else {
            c.button = env->addButton(from(controlLeft, 0), panel_, row.id);
            items.push_back(c.button);
        }
        controls_.push_back(c);
    }
    const Rect back = layout::optionsBack(rows, scale);
    // Rows count from 0, so index rows is the place just below the last one; the note fills the
    // space from there to the Back button.
    const irr::s32 noteTop = layout::optionsRow(rows, scale).UpperLeftCorner.Y;
    text(display ? L"Display, window size and renderer apply at the next start."
                 : L"The display can be set from the title menu's options.",
         Rect(px(16), noteTop, width - px(16), back.UpperLeftCorner.Y - px(4)), dimInk,
         irr::gui::EGUIA_CENTER);
    // Back goes in last because the focus walks the items in this order, from top to bottom.
    items.push_back(env->addButton(back, panel_, backButtonId, L"Back"));
    showValues();
    focus.reset(items, scale, true);
}

OptionsScreen::~OptionsScreen()
{
    if (!panel_)
        return;
    // The focus frame is a child of the root, not of the panel, and holds a reference to its item.
    // It is taken down first, while the items still stand on the panel.
    focus.clear();
    panel_->remove();
}

void OptionsScreen::abandon()
{
    panel_ = nullptr;
}

void OptionsScreen::change(irr::s32 id, int step)
{
    Control *c = control(id);
    if (!c)
        return;
    // Five percent a step; the scroll bar keeps the result within its 0 to 100, so 98 goes to 100.
    // The setting itself follows in readVolumes.
    if (c->slider)
        c->slider->setPos(c->slider->getPos() + 5 * step);
    switch (id) {
    case windowModeId:
        settings.windowed = settings.windowed != 0 ? 0 : 1;
        break;
    case windowSizeId:
        if (!sizes_.empty()) {
            const std::size_t n = sizes_.size();
            // The index is unsigned, so a step back adds n - 1 instead of subtracting: with 3
            // sizes, back from 0 is (0 + 3 + 2) % 3 = 2.
            sizeAt_ = (sizeAt_ + n + static_cast<std::size_t>(step > 0 ? 1 : n - 1)) % n;
            settings.windowWidth = static_cast<irr::s32>(sizes_[sizeAt_].Width);
            settings.windowHeight = static_cast<irr::s32>(sizes_[sizeAt_].Height);
        }
        break;
    case rendererId: {
        const std::size_t count = std::size(rendererNames);
        // Wraps the same way: back from "opengl" is (0 + 2) % 3 = 2, "software2". An unknown name
        // counts as index 0, so a step forward from it gives "software".
        const std::size_t next = (rendererIndex(settings.renderer) + (step > 0 ? 1 : count - 1)) % count;
        settings.renderer = rendererNames[next];
        break;
    }
    default:
        break;
    }
    showValues();
}

void OptionsScreen::readVolumes(bool &soundMoved, bool &musicMoved)
{
    soundMoved = musicMoved = false;
    for (Control &c : controls_) {
        if (!c.slider)
            continue;
        const irr::s32 at = c.slider->getPos();
        // Compared with the place taken last time, so one move is reported once: from 80 to 81
        // stores 0.81, and the next call reports nothing unless the slider moves again.
        const bool moved = at != c.read;
        c.read = at;
        if (moved)
            settings.*c.row->volume = static_cast<irr::f32>(at) / 100.0f;
        if (c.row->id == soundVolumeId)
            soundMoved = moved;
        else if (c.row->id == musicVolumeId)
            musicMoved = moved;
    }
    // Stays set over later calls in which nothing moved; it is not cleared here.
    sampleExplosionDue = sampleExplosionDue || soundMoved;
    showValues();
}

// Values left alone keep whatever the target record holds, even if that has changed since the
// screen opened. Exact comparison of the volumes works because an unmoved slider does not write
// its setting.
void OptionsScreen::applyChanges(Settings &to) const
{
    if (settings.soundVolume != opened.soundVolume)
        to.soundVolume = settings.soundVolume;
    if (settings.musicVolume != opened.musicVolume)
        to.musicVolume = settings.musicVolume;
    if (settings.renderer != opened.renderer)
        to.renderer = settings.renderer;
    // Width and height go together: from 1280 x 720 to 1280 x 800 both are written, so the target
    // cannot end up with a mixed size.
    if (settings.windowWidth != opened.windowWidth || settings.windowHeight != opened.windowHeight) {
        to.windowWidth = settings.windowWidth;
        to.windowHeight = settings.windowHeight;
    }
    if (settings.windowed != opened.windowed)
        to.windowed = settings.windowed;
}

// The pointer leads into controls_, which is filled in the constructor and not resized afterwards.
// An id without a row gives null.
OptionsScreen::Control *OptionsScreen::control(irr::s32 id)
{
    for (Control &c : controls_)
        if (c.row->id == id)
            return &c;
    return nullptr;
}

std::wstring OptionsScreen::choiceText(irr::s32 id) const
{
    switch (id) {
    case windowModeId:
        return settings.windowed != 0 ? L"In a window" : L"Full screen";
    case windowSizeId:
        return sizes_.empty() ? L"" : sizeText(sizes_[sizeAt_]);
    case rendererId:
        return rendererCaptions[rendererIndex(settings.renderer)];
    default:
        return L"";
    }
}

void OptionsScreen::showValues()
{
    for (const Control &c : controls_) {
        // A value text is made only along with a slider, so the slider can be read here without a
        // check of its own.
        if (c.value)
            c.value->setText((std::to_wstring(c.slider->getPos()) + L" %").c_str());
        if (c.button)
            c.button->setText(choiceText(c.row->id).c_str());
    }
}
