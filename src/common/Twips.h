// Window layouts are measured in twips; the screen has 15 twips to a pixel.
#pragma once

constexpr int kTwipsPerPixel = 15;

// the nearest whole pixel (halves away from zero)
constexpr int TwipsToPixels(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
