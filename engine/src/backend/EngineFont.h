#ifndef MORVANE_BACKEND_ENGINEFONT_H
#define MORVANE_BACKEND_ENGINEFONT_H

#include <cstddef>

namespace mv {

// The engine's own font (Agave, MIT licence, beside it in the source tree as mv-font-LICENSE.txt),
// carried inside the library, so that a game without a font file still draws its text.
extern const unsigned char engineFont[];
extern const std::size_t engineFontSize;

} // namespace mv

#endif
