/*
 * Turns the bytes of one control sequence into a key, a focus report or an answer to a query.
 * decode settles the answers starting with '?' and the focus reports by their final byte, then has
 * readFields split the rest into numbers. The final byte says how to read them: 'u' carries a key
 * code, '~' a key number, and a letter is itself the key. Whatever fits none of these leaves with
 * kind UNKNOWN.
 */
#include "backend/terminal/ControlSequence.h"

#include "backend/terminal/TerminalKeys.h"

namespace mv {

namespace {

constexpr int MAX_FIELDS = 3;
// In "1;5A" the modifier field is 5; less one that is 4, this bit, so Control is held.
constexpr int CONTROL_BIT = 4;
constexpr int MAX_CODE_POINT = 0x10ffff;

// Kitty's codes for keys that have no character, from its private-use range.
struct FunctionalKey {
    int code;
    Keyboard::Key key;
};
constexpr FunctionalKey FUNCTIONAL_KEYS[] = {
    {57362, Keyboard::PAUSE},        {57413, Keyboard::MINUS},      {57414, Keyboard::RETURN},
    {57441, Keyboard::LEFTSHIFT},    {57442, Keyboard::LEFTCONTROL}, {57447, Keyboard::RIGHTSHIFT},
    {57448, Keyboard::RIGHTCONTROL},
};

// "N ~" keys: the function keys past F4 in every terminal, F1 to F4 in some, F3 in kitty's.
struct TildeKey {
    int number;
    Keyboard::Key key;
};
constexpr TildeKey TILDE_KEYS[] = {
    {11, Keyboard::F1},  {12, Keyboard::F2},  {13, Keyboard::F3},  {14, Keyboard::F4},
    {15, Keyboard::F5},  {17, Keyboard::F6},  {18, Keyboard::F7},  {19, Keyboard::F8},
    {20, Keyboard::F9},  {21, Keyboard::F10}, {23, Keyboard::F11}, {24, Keyboard::F12},
};

// The table comes first, since its codes lie far above 0x80; other codes from 0x80 up give no key.
// An absent code, -1, goes to TerminalKeys too.
Keyboard::Key codeKey(int code) {
    for (const FunctionalKey& functional : FUNCTIONAL_KEYS)
        if (functional.code == code)
            return functional.key;
    return code < 0x80 ? TerminalKeys::fromCode(code) : Keyboard::UNDEFINED_KEY;
}

// The fields "a:b;c:d;e", each field's first number and its second (after ':'); -1 where absent.
struct Fields {
    int first[MAX_FIELDS] = {-1, -1, -1};
    int second[MAX_FIELDS] = {-1, -1, -1};
    bool valid = true;
};

// For "97;1:3" this gives first = {97, 1, -1} and second = {-1, 3, -1}.
Fields readFields(const char* text, std::size_t length) {
    Fields fields;
    int field = 0;
    int part = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char byte = text[i];
        if (byte == ';') {
            // A fourth field ends the reading before it could index past the arrays; the three
            // already read stay valid.
            if (++field >= MAX_FIELDS)
                return fields;
            part = 0;
        } else if (byte == ':') {
            ++part;
        } else if (byte >= '0' && byte <= '9') {
            int& number = part == 0 ? fields.first[field] : fields.second[field];
            // Third and later parts are skipped, and after an overlong number so are all further
            // digits, which keeps the multiplication below within an int.
            if (part > 1 || !fields.valid)
                continue;
            // -1 means absent, so the first digit starts from 0: "15" goes from -1 to 1 to 15.
            number = (number < 0 ? 0 : number) * 10 + (byte - '0');
            // Past the last code point nothing means anything, and the number stops growing.
            if (number > MAX_CODE_POINT)
                fields.valid = false;
        } else {
            fields.valid = false;
        }
    }
    return fields;
}

} // namespace

Keyboard::Key ControlSequence::letterKey(int final) {
    switch (final) {
    case 'A': return Keyboard::UPARROW;
    case 'B': return Keyboard::DOWNARROW;
    case 'C': return Keyboard::RIGHTARROW;
    case 'D': return Keyboard::LEFTARROW;
    case 'P': return Keyboard::F1;
    case 'Q': return Keyboard::F2;
    case 'R': return Keyboard::F3;
    case 'S': return Keyboard::F4;
    default: return Keyboard::UNDEFINED_KEY;
    }
}

ControlSequence ControlSequence::decode(const char* text, std::size_t length) {
    ControlSequence sequence;
    if (!text || length == 0 || !isFinal(text[length - 1]))
        return sequence;
    const char final = text[length - 1];
    // Must come before readFields, which would find the '?' invalid. The numbers in an answer are
    // not looked at.
    if (text[0] == '?') {
        if (final == 'u')
            sequence.kind = KITTY_ANSWER;
        else if (final == 'c')
            sequence.kind = DEVICE_ANSWER;
        return sequence;
    }
    if (length == 1 && (final == 'I' || final == 'O')) {
        sequence.kind = final == 'I' ? FOCUS_GAINED : FOCUS_LOST;
        return sequence;
    }
    const Fields fields = readFields(text, length - 1);
    if (!fields.valid)
        return sequence;
    if (final == 'u') {
        sequence.key = codeKey(fields.first[0]);
        sequence.character = fields.first[0] < 0x80 ? fields.first[0] : 0;
    } else if (final == '~') {
        for (const TildeKey& tilde : TILDE_KEYS)
            if (tilde.number == fields.first[0])
                sequence.key = tilde.key;
    } else if (fields.first[0] <= 1) {
        // The first field may be absent, as in "A", or 1, as in "1;5A". With a larger one the key
        // stays undefined.
        sequence.key = letterKey(final);
    }
    // An unknown letter is no key at all, while 'u' and '~' sequences go on as KEY even when their
    // key is undefined.
    if (final != 'u' && final != '~' && letterKey(final) == Keyboard::UNDEFINED_KEY)
        return sequence;
    sequence.kind = KEY;
    // Modifiers are sent as one more than their bits.
    if (fields.first[1] > 0)
        sequence.control = ((fields.first[1] - 1) & CONTROL_BIT) != 0;
    // The range check keeps the cast within Action; an absent type, -1, leaves the default PRESS
    // and hasAction false.
    if (fields.second[1] >= PRESS && fields.second[1] <= RELEASE) {
        sequence.action = static_cast<Action>(fields.second[1]);
        sequence.hasAction = true;
    }
    return sequence;
}

} // namespace mv
