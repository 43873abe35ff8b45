// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace qorvel {

// What is drawn in `area` of `image` (a screenshot): the most frequent colour is the ground,
// and the colour that contrasts with it most is the ink (text, a line) drawn on it.
struct InkOnGround
{
    QColor ink, ground;
    double ratio = 1; // ink against ground
};
InkOnGround inkOnGround(const QImage &image, const QRect &area);

} // namespace qorvel
