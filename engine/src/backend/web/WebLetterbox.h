#ifndef MORVANE_BACKEND_WEB_WEBLETTERBOX_H
#define MORVANE_BACKEND_WEB_WEBLETTERBOX_H

#include <morvane/core/Vec2.h>

namespace mv {

// The game's picture fitted into the page's canvas: as large as fits with the picture's own
// aspect, centred, with black bars on the sides it does not fill. The canvas is laid out by the
// page in CSS pixels; its backing store has the screen's own pixels (CSS pixels times the
// device pixel ratio), so that text stays sharp on any screen and at any browser zoom.
class WebLetterbox {
public:
    // A box of device pixels, from the canvas's top-left corner.
    struct Box {
        int left;
        int top;
        int width;
        int height;
    };

    // The picture in its own pixels (1920 x 1080) and in cells (160 x 48).
    WebLetterbox(int pictureWidth, int pictureHeight, int columns, int rows);

    // Fits the picture into a canvas laid out as cssWidth by cssHeight CSS pixels. A ratio that
    // is not a positive number counts as 1; an empty or absurd layout gives a one-pixel canvas.
    void fit(double cssWidth, double cssHeight, double devicePixelRatio);

    // The canvas's backing store, in device pixels.
    int getCanvasWidth() const { return m_canvasWidth; }
    int getCanvasHeight() const { return m_canvasHeight; }
    double getDevicePixelRatio() const { return m_ratio; }
    // Where the picture lies in the canvas, in whole device pixels.
    Box getPictureBox() const { return m_box; }
    // Device pixels per picture pixel, across and down.
    float getScaleX() const;
    float getScaleY() const;

    // A pointer position in the canvas's CSS pixels as a position in screen cells. A pointer
    // on a bar is at the picture's nearest edge, as a window's own edge would stop it.
    Vec2 toCells(double cssX, double cssY) const;

private:
    int m_pictureWidth;
    int m_pictureHeight;
    int m_columns;
    int m_rows;
    double m_ratio;
    int m_canvasWidth;
    int m_canvasHeight;
    Box m_box;
};

} // namespace mv

#endif
