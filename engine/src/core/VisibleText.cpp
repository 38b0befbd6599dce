#include "core/VisibleText.h"

namespace mv {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character starting the text, or 0 when it starts with a
// byte that begins none (a stray continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF, or a sequence cut short).
std::size_t utf8CharacterLength(const unsigned char* text, std::size_t length) {
    const unsigned char lead = text[0];
    std::size_t needed = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        needed = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        needed = 3;
        if (lead == 0xe0)
            secondLow = 0xa0;
        if (lead == 0xed)
            secondHigh = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        needed = 4;
        if (lead == 0xf0)
            secondLow = 0x90;
        if (lead == 0xf4)
            secondHigh = 0x8f;
    } else {
        return 0;
    }
    if (length < needed || text[1] < secondLow || text[1] > secondHigh)
        return 0;
    for (std::size_t i = 2; i < needed; ++i)
        if (!isContinuation(text[i]))
            return 0;
    return needed;
}

// C1 controls are well-formed UTF-8 but act on a terminal like the C0 ones.
bool isC1Control(const unsigned char* text, std::size_t characterLength) {
    return characterLength == 2 && text[0] == 0xc2 && text[1] < 0xa0;
}

void appendEscape(std::string& out, unsigned char byte) {
    static const char* const HEX = "0123456789abcdef";
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0f];
    }
}

std::size_t escapeLength(unsigned char byte) { return byte == '\n' || byte == '\r' || byte == '\t' ? 2 : 4; }

} // namespace

std::size_t appendVisibleText(std::string& out, const char* text, std::size_t length, std::size_t limit) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t taken = 0;
    while (taken < length) {
        const unsigned char* here = bytes + taken;
        std::size_t characterLength = 1;
        bool escaped = false;
        if (*here >= 0x80) {
            characterLength = utf8CharacterLength(here, length - taken);
            escaped = characterLength == 0 || isC1Control(here, characterLength);
        } else {
            escaped = *here < 0x20 || *here == 0x7f;
        }
        if (escaped) {
            // A C1 control is escaped byte by byte, like any other two bytes.
            const std::size_t escapedBytes = characterLength == 0 ? 1 : characterLength;
            std::size_t needed = 0;
            for (std::size_t i = 0; i < escapedBytes; ++i)
                needed += escapeLength(here[i]);
            if (out.size() + needed > limit)
                break;
            for (std::size_t i = 0; i < escapedBytes; ++i)
                appendEscape(out, here[i]);
            taken += escapedBytes;
            continue;
        }
        if (out.size() + characterLength > limit)
            break;
        out.append(reinterpret_cast<const char*>(here), characterLength);
        taken += characterLength;
    }
    return taken;
}

} // namespace mv
