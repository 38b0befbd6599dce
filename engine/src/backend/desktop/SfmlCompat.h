#ifndef MORVANE_BACKEND_DESKTOP_SFMLCOMPAT_H
#define MORVANE_BACKEND_DESKTOP_SFMLCOMPAT_H

// The SFML calls whose form differs between SFML 2.5/2.6 and SFML 3, written once for both, so
// that the desktop back end, its tests and the benchmark need no version checks of their own.
// What both majors already spell alike is written directly instead:
//   sf::Keyboard::Key::A, sf::Mouse::Button::Left     (an enum's name may qualify its values)
//   sf::PrimitiveType::Triangles, sf::BlendMode::Factor::One, sf::SoundSource::Status::Playing
//   sf::Vertex{position, color, texCoords}, sf::FloatRect({left, top}, {width, height})
//   setPosition(sf::Vector2f(x, y)), sf::Sound(buffer), sf::Music::openFromFile
//   std::uint8_t and std::uint32_t for sf::Uint8 and sf::Uint32
// MORVANE_SFML_MAJOR comes from the build (the engine's sources and morvane_internals).

#include "backend/desktop/PixelRect.h"
#include "backend/desktop/WindowEvent.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#ifndef MORVANE_SFML_MAJOR
#error "MORVANE_SFML_MAJOR is not defined: link the target morvane_internals, which defines it"
#elif MORVANE_SFML_MAJOR != SFML_VERSION_MAJOR
#error "These SFML headers are not the SFML major the engine is built against: check the include path"
#endif

namespace mv::sfml {

// SFML 2.6 renamed the key left of 1 (` and ~) and the one bearing ' and "; SFML 3 dropped the
// old names, and renamed the extra mouse buttons.
#if MORVANE_SFML_MAJOR >= 3 || SFML_VERSION_MINOR >= 6
constexpr sf::Keyboard::Key GRAVE_KEY = sf::Keyboard::Key::Grave;
constexpr sf::Keyboard::Key APOSTROPHE_KEY = sf::Keyboard::Key::Apostrophe;
#else
constexpr sf::Keyboard::Key GRAVE_KEY = sf::Keyboard::Key::Tilde;
constexpr sf::Keyboard::Key APOSTROPHE_KEY = sf::Keyboard::Key::Quote;
#endif
#if MORVANE_SFML_MAJOR >= 3
constexpr sf::Mouse::Button EXTRA_BUTTON_1 = sf::Mouse::Button::Extra1;
constexpr sf::Mouse::Button EXTRA_BUTTON_2 = sf::Mouse::Button::Extra2;
#else
constexpr sf::Mouse::Button EXTRA_BUTTON_1 = sf::Mouse::Button::XButton1;
constexpr sf::Mouse::Button EXTRA_BUTTON_2 = sf::Mouse::Button::XButton2;
#endif

// A window of the given colour depth with a title bar and no frame controls, or covering the screen.
inline bool openWindow(sf::RenderWindow& window, sf::Vector2u size, unsigned int bitsPerPixel, const sf::String& title,
                       bool fullscreen) {
#if MORVANE_SFML_MAJOR >= 3
    window.create(sf::VideoMode(size, bitsPerPixel), title, sf::Style::Titlebar,
                  fullscreen ? sf::State::Fullscreen : sf::State::Windowed);
#else
    window.create(sf::VideoMode(size.x, size.y, bitsPerPixel), title,
                  fullscreen ? sf::Style::Fullscreen : sf::Style::Titlebar);
#endif
    return window.isOpen();
}

// The X11 window behind an SFML window.
inline sf::WindowHandle nativeHandle(const sf::Window& window) {
#if MORVANE_SFML_MAJOR >= 3
    return window.getNativeHandle();
#else
    return window.getSystemHandle();
#endif
}

inline WindowEvent describe(const sf::Event& event) {
    WindowEvent described;
#if MORVANE_SFML_MAJOR >= 3
    if (event.is<sf::Event::Closed>()) {
        described.kind = WindowEvent::CLOSED;
    } else if (event.is<sf::Event::FocusLost>()) {
        described.kind = WindowEvent::FOCUS_LOST;
    } else if (event.is<sf::Event::FocusGained>()) {
        described.kind = WindowEvent::FOCUS_GAINED;
    } else if (const auto* resized = event.getIf<sf::Event::Resized>()) {
        described.kind = WindowEvent::RESIZED;
        described.size = resized->size;
    } else if (const auto* pressed = event.getIf<sf::Event::KeyPressed>()) {
        described.kind = WindowEvent::KEY_PRESSED;
        described.key = pressed->code;
    } else if (const auto* released = event.getIf<sf::Event::KeyReleased>()) {
        described.kind = WindowEvent::KEY_RELEASED;
        described.key = released->code;
    } else if (const auto* down = event.getIf<sf::Event::MouseButtonPressed>()) {
        described.kind = WindowEvent::BUTTON_PRESSED;
        described.button = down->button;
        described.position = down->position;
    } else if (const auto* up = event.getIf<sf::Event::MouseButtonReleased>()) {
        described.kind = WindowEvent::BUTTON_RELEASED;
        described.button = up->button;
        described.position = up->position;
    } else if (const auto* moved = event.getIf<sf::Event::MouseMoved>()) {
        described.kind = WindowEvent::MOUSE_MOVED;
        described.position = moved->position;
    } else if (const auto* wheel = event.getIf<sf::Event::MouseWheelScrolled>()) {
        if (wheel->wheel == sf::Mouse::Wheel::Vertical) {
            described.kind = WindowEvent::WHEEL_SCROLLED;
            described.position = wheel->position;
            described.wheelDelta = wheel->delta;
        }
    }
#else
    switch (event.type) {
        case sf::Event::Closed: described.kind = WindowEvent::CLOSED; break;
        case sf::Event::LostFocus: described.kind = WindowEvent::FOCUS_LOST; break;
        case sf::Event::GainedFocus: described.kind = WindowEvent::FOCUS_GAINED; break;
        case sf::Event::Resized:
            described.kind = WindowEvent::RESIZED;
            described.size = sf::Vector2u(event.size.width, event.size.height);
            break;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
            described.kind = event.type == sf::Event::KeyPressed ? WindowEvent::KEY_PRESSED : WindowEvent::KEY_RELEASED;
            described.key = event.key.code;
            break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            described.kind = event.type == sf::Event::MouseButtonPressed ? WindowEvent::BUTTON_PRESSED
                                                                         : WindowEvent::BUTTON_RELEASED;
            described.button = event.mouseButton.button;
            described.position = sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
            break;
        case sf::Event::MouseMoved:
            described.kind = WindowEvent::MOUSE_MOVED;
            described.position = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
            break;
        case sf::Event::MouseWheelScrolled:
            if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel) {
                described.kind = WindowEvent::WHEEL_SCROLLED;
                described.position = sf::Vector2i(event.mouseWheelScroll.x, event.mouseWheelScroll.y);
                described.wheelDelta = event.mouseWheelScroll.delta;
            }
            break;
        default: break;
    }
#endif
    return described;
}

// The window's next event, oldest first; false when none is waiting.
inline bool pollEvent(sf::Window& window, WindowEvent& event) {
#if MORVANE_SFML_MAJOR >= 3
    const std::optional<sf::Event> next = window.pollEvent();
    if (!next)
        return false;
    event = describe(*next);
#else
    sf::Event next;
    if (!window.pollEvent(next))
        return false;
    event = describe(next);
#endif
    return true;
}

// A rectangle's corner and extent: SFML 2 names its members left, top, width and height, SFML 3
// position and size.
template <typename T>
sf::Vector2<T> rectPosition(const sf::Rect<T>& rect) {
#if MORVANE_SFML_MAJOR >= 3
    return rect.position;
#else
    return sf::Vector2<T>(rect.left, rect.top);
#endif
}

template <typename T>
sf::Vector2<T> rectSize(const sf::Rect<T>& rect) {
#if MORVANE_SFML_MAJOR >= 3
    return rect.size;
#else
    return sf::Vector2<T>(rect.width, rect.height);
#endif
}

// An SFML rectangle (a glyph's bounds, its place on the font's page) for the back end's geometry.
template <typename T>
PixelRect toPixelRect(const sf::Rect<T>& rect) {
    const sf::Vector2<T> position = rectPosition(rect);
    const sf::Vector2<T> size = rectSize(rect);
    return PixelRect(static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(size.x),
                     static_cast<float>(size.y));
}

// Loading never throws in either major: SFML 3's constructors that take a file do, so they are
// not used.
inline bool openFont(sf::Font& font, const std::string& fileName) {
#if MORVANE_SFML_MAJOR >= 3
    return font.openFromFile(fileName);
#else
    return font.loadFromFile(fileName);
#endif
}

// The bytes must outlive the font, which reads glyphs from them as they are first drawn.
inline bool openFont(sf::Font& font, const void* data, std::size_t size) {
#if MORVANE_SFML_MAJOR >= 3
    return font.openFromMemory(data, size);
#else
    return font.loadFromMemory(data, size);
#endif
}

// SFML 3's text has no default constructor and takes its font first.
inline sf::Text makeText(const sf::Font& font, unsigned int characterSize) {
#if MORVANE_SFML_MAJOR >= 3
    return sf::Text(font, sf::String(), characterSize);
#else
    return sf::Text(sf::String(), font, characterSize);
#endif
}

// Gives an sf::Texture or an sf::RenderTexture new, undefined pixels of that size.
template <typename Texture>
bool resize(Texture& texture, sf::Vector2u size) {
#if MORVANE_SFML_MAJOR >= 3
    return texture.resize(size);
#else
    return texture.create(size.x, size.y);
#endif
}

inline void resize(sf::Image& image, sf::Vector2u size, sf::Color color = sf::Color::Black) {
#if MORVANE_SFML_MAJOR >= 3
    image.resize(size, color);
#else
    image.create(size.x, size.y, color);
#endif
}

// Replaces a rectangle of the texture with RGBA pixels, rows top to bottom.
inline void update(sf::Texture& texture, const std::uint8_t* pixels, sf::Vector2u size, sf::Vector2u at) {
#if MORVANE_SFML_MAJOR >= 3
    texture.update(pixels, size, at);
#else
    texture.update(pixels, size.x, size.y, at.x, at.y);
#endif
}

inline sf::Color getPixel(const sf::Image& image, sf::Vector2u at) {
#if MORVANE_SFML_MAJOR >= 3
    return image.getPixel(at);
#else
    return image.getPixel(at.x, at.y);
#endif
}

inline void setPixel(sf::Image& image, sf::Vector2u at, sf::Color color) {
#if MORVANE_SFML_MAJOR >= 3
    image.setPixel(at, color);
#else
    image.setPixel(at.x, at.y, color);
#endif
}

// An sf::Sound or an sf::Music.
template <typename Source>
void setLooping(Source& source, bool loop) {
#if MORVANE_SFML_MAJOR >= 3
    source.setLooping(loop);
#else
    source.setLoop(loop);
#endif
}

} // namespace mv::sfml

#endif
