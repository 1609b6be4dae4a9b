// One click of a "larger" or "smaller" font control: the nearest size in that direction that
// the font really offers, found by asking for old size +-1, +-2, ... and reading back.
#pragma once

#include <functional>

struct FontSizes {
    double largest = 72;   // the larger loop stops past this, where no size changes any more
    double aboveExclusive; // the smaller loop never requests this size or less
};

// `request` asks for a size and returns the size obtained. Returns the size after the click.
double FontStep(double oldSize, int direction, const FontSizes& limits,
                const std::function<double(double)>& request);
