// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/InkOnGround.h"

#include "style/Contrast.h"

#include <map>

namespace qorvel {

// Counts the pixels of each colour where `area` overlaps the image, alpha forced opaque, takes the
// commonest as the ground and then looks for the colour of highest contrast against it. No overlap
// returns the default result, with invalid colours and ratio 1.
InkOnGround inkOnGround(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    InkOnGround found;
    if (counts.empty())
        return found;
    found.ground = QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first);
    // An area of one colour keeps this: ink equal to ground.
    found.ink = found.ground;
    for (const auto &entry : counts)
        if (const double ratio = contrastRatio(QColor::fromRgb(entry.first), found.ground);
            ratio > found.ratio) {
            found.ratio = ratio;
            found.ink = QColor::fromRgb(entry.first);
        }
    return found;
}

} // namespace qorvel
