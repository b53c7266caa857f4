#pragma once

#include <irrlicht.h>

#include <GL/gl.h>

#include <utility>

// The frame drawn so far, read before it is presented. Irrlicht's OpenGL
// screenshot reads the front buffer, which under a virtual display holds
// nothing (black); the back buffer is read here instead, bottom row first as
// OpenGL keeps it. The other renderers draw into memory the engine reads itself.
inline irr::video::IImage *readFrame(irr::video::IVideoDriver *drawing)
{
    if (drawing->getDriverType() != irr::video::EDT_OPENGL)
        return drawing->createScreenShot();
    const irr::core::dimension2du size = drawing->getScreenSize();
    irr::video::IImage *shot = drawing->createImage(irr::video::ECF_A8R8G8B8, size);
    if (shot) {
        auto *pixels = static_cast<irr::u8 *>(shot->lock());
        const irr::u32 pitch = shot->getPitch();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, static_cast<GLsizei>(size.Width), static_cast<GLsizei>(size.Height), GL_BGRA,
                     GL_UNSIGNED_BYTE, pixels);
        for (irr::u32 y = 0; y < size.Height / 2; ++y)
            for (irr::u32 x = 0; x < pitch; ++x)
                std::swap(pixels[y * pitch + x], pixels[(size.Height - 1 - y) * pitch + x]);
        // Opaque, as a screen is: the frame's alpha is whatever the blending left.
        for (irr::u32 i = 3; i < pitch * size.Height; i += 4)
            pixels[i] = 255;
        shot->unlock();
    }
    return shot;
}

inline void saveFrame(irr::video::IVideoDriver *drawing, const char *file)
{
    if (irr::video::IImage *shot = readFrame(drawing)) {
        drawing->writeImageToFile(shot, file);
        shot->drop();
    }
}
