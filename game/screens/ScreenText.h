#ifndef SHARKGAME_SCREENTEXT_H
#define SHARKGAME_SCREENTEXT_H

#include <string>

// Writes the text centred on a row of the screen (counted from the view's top edge), one cell per
// character in the colour, spaces included so that the line reads clearly over the tank.
void drawCentredText(int row, const std::string& text, int color);

// The number of rows on the screen.
int screenRows();

#endif
