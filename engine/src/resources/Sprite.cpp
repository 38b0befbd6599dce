/*
 * Holds the frames of an animated picture with its size, colour, slowdown and label. The frame
 * array is allocated once, at the capacity given to the constructor, and freed with the sprite;
 * pushFrame fills it in order and getFrame serves only the filled part.
 */
#include <morvane/resources/Sprite.h>

#include <morvane/core/Color.h>

#include "core/Names.h"

#include <string>
#include <utility>

namespace mv {

// A negative capacity counts as zero, which allocates no array.
Sprite::Sprite(int frameCapacity)
    : m_width(0),
      m_height(0),
      m_frameCapacity(frameCapacity > 0 ? frameCapacity : 0),
      m_frameCount(0),
      m_color(WHITE),
      m_slowdown(1),
      m_frames(m_frameCapacity > 0 ? new Frame[static_cast<std::size_t>(m_frameCapacity)] : nullptr),
      m_label(emptyName()) {}

Sprite::~Sprite() { delete[] m_frames; }

int Sprite::getWidth() const { return m_width; }
void Sprite::setWidth(int width) { m_width = width; }
int Sprite::getHeight() const { return m_height; }
void Sprite::setHeight(int height) { m_height = height; }
int Sprite::getColor() const { return m_color; }
void Sprite::setColor(int color) { m_color = color; }
int Sprite::getSlowdown() const { return m_slowdown; }
void Sprite::setSlowdown(int slowdown) { m_slowdown = slowdown; }
const std::string& Sprite::getLabel() const { return *m_label; }
void Sprite::setLabel(std::string label) { m_label = internName(label); }
int Sprite::getFrameCount() const { return m_frameCount; }
int Sprite::getFrameCapacity() const { return m_frameCapacity; }

// A frame beyond the capacity is dropped without any sign to the caller.
void Sprite::pushFrame(Frame frame) {
    if (m_frameCount >= m_frameCapacity)
        return;
    m_frames[static_cast<std::size_t>(m_frameCount)] = std::move(frame);
    ++m_frameCount;
}

const Frame& Sprite::getFrame(int index) const {
    // One shared empty frame answers every bad index, so the reference returned is valid even for
    // a sprite without frames.
    static const Frame empty;
    if (index < 0 || index >= m_frameCount)
        return empty;
    return m_frames[static_cast<std::size_t>(index)];
}

} // namespace mv
