#include "backend/desktop/KeyTable.h"

#include "backend/desktop/SfmlCompat.h"

namespace mv {

namespace {

using SfKey = sf::Keyboard::Key;

// SFML's letters, digits and function keys are consecutive, as the engine's are; SFML 3's keys
// are a scoped enumeration, so their distance is taken in int.
bool inRange(SfKey key, SfKey first, SfKey last) { return key >= first && key <= last; }

Keyboard::Key shifted(Keyboard::Key engineFirst, SfKey key, SfKey first) {
    return static_cast<Keyboard::Key>(engineFirst + (static_cast<int>(key) - static_cast<int>(first)));
}

} // namespace

Keyboard::Key translateKey(sf::Keyboard::Key key) {
    if (inRange(key, SfKey::A, SfKey::Z))
        return shifted(Keyboard::A, key, SfKey::A);
    if (inRange(key, SfKey::F1, SfKey::F12))
        return shifted(Keyboard::F1, key, SfKey::F1);
    if (inRange(key, SfKey::Num1, SfKey::Num9))
        return shifted(Keyboard::NUM1, key, SfKey::Num1);
    switch (key) {
        case SfKey::Num0: return Keyboard::NUM0;
        case SfKey::Space: return Keyboard::SPACE;
        case SfKey::Enter: return Keyboard::RETURN;
        case SfKey::Escape: return Keyboard::ESCAPE;
        case SfKey::Tab: return Keyboard::TAB;
        case SfKey::Left: return Keyboard::LEFTARROW;
        case SfKey::Right: return Keyboard::RIGHTARROW;
        case SfKey::Up: return Keyboard::UPARROW;
        case SfKey::Down: return Keyboard::DOWNARROW;
        case SfKey::Pause: return Keyboard::PAUSE;
        // The keypad's minus; the main keyboard's is Hyphen, which the engine has no key for.
        case SfKey::Subtract: return Keyboard::MINUS;
        // The key bearing = and +.
        case SfKey::Equal: return Keyboard::PLUS;
        // The key bearing ` and ~.
        case sfml::GRAVE_KEY: return Keyboard::TILDE;
        case SfKey::Period: return Keyboard::PERIOD;
        case SfKey::Comma: return Keyboard::COMMA;
        case SfKey::Slash: return Keyboard::SLASH;
        case SfKey::LControl: return Keyboard::LEFTCONTROL;
        case SfKey::RControl: return Keyboard::RIGHTCONTROL;
        case SfKey::LShift: return Keyboard::LEFTSHIFT;
        case SfKey::RShift: return Keyboard::RIGHTSHIFT;
        default: return Keyboard::UNDEFINED_KEY;
    }
}

} // namespace mv
