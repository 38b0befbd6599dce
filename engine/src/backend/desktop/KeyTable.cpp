#include "backend/desktop/KeyTable.h"

namespace mv {

Keyboard::Key translateKey(sf::Keyboard::Key key) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return static_cast<Keyboard::Key>(Keyboard::A + (key - sf::Keyboard::A));
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F12)
        return static_cast<Keyboard::Key>(Keyboard::F1 + (key - sf::Keyboard::F1));
    if (key >= sf::Keyboard::Num1 && key <= sf::Keyboard::Num9)
        return static_cast<Keyboard::Key>(Keyboard::NUM1 + (key - sf::Keyboard::Num1));
    switch (key) {
        case sf::Keyboard::Num0: return Keyboard::NUM0;
        case sf::Keyboard::Space: return Keyboard::SPACE;
        case sf::Keyboard::Enter: return Keyboard::RETURN;
        case sf::Keyboard::Escape: return Keyboard::ESCAPE;
        case sf::Keyboard::Tab: return Keyboard::TAB;
        case sf::Keyboard::Left: return Keyboard::LEFTARROW;
        case sf::Keyboard::Right: return Keyboard::RIGHTARROW;
        case sf::Keyboard::Up: return Keyboard::UPARROW;
        case sf::Keyboard::Down: return Keyboard::DOWNARROW;
        case sf::Keyboard::Pause: return Keyboard::PAUSE;
        // The keypad's minus; the main keyboard's is Hyphen, which the engine has no key for.
        case sf::Keyboard::Subtract: return Keyboard::MINUS;
        // The key bearing = and +.
        case sf::Keyboard::Equal: return Keyboard::PLUS;
        // The key bearing ` and ~.
        case sf::Keyboard::Tilde: return Keyboard::TILDE;
        case sf::Keyboard::Period: return Keyboard::PERIOD;
        case sf::Keyboard::Comma: return Keyboard::COMMA;
        case sf::Keyboard::Slash: return Keyboard::SLASH;
        case sf::Keyboard::LControl: return Keyboard::LEFTCONTROL;
        case sf::Keyboard::RControl: return Keyboard::RIGHTCONTROL;
        case sf::Keyboard::LShift: return Keyboard::LEFTSHIFT;
        case sf::Keyboard::RShift: return Keyboard::RIGHTSHIFT;
        default: return Keyboard::UNDEFINED_KEY;
    }
}

} // namespace mv
