// The read-back loop of the font-size controls.
#include "core/settings/FontStep.h"

// Asks for sizes ever further from the old one until the size obtained differs from it.
double FontStep(double oldSize, int direction, const FontSizes& limits,
                const std::function<double(double)>& request) {
    double size = oldSize;
    for (int step = direction; size == oldSize; step += direction) {
        const double wanted = oldSize + step;
        // From 72 with a largest of 72, 73 is never requested and 72 comes back.
        if (direction < 0 ? wanted <= limits.aboveExclusive : wanted > limits.largest) break;
        size = request(wanted);
    }
    return size;
}
