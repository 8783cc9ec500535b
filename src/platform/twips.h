#pragma once

// Window designs give places and sizes in twips; the screen shows 15 of them
// to a pixel, whatever the screen's own resolution.
namespace platform {

constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips) {
    return twips / TwipsPerPixel;
}

constexpr int twips(int pixels) {
    return pixels * TwipsPerPixel;
}

} // namespace platform
