// SPDX-License-Identifier: GPL-3.0-or-later
#include "StridedProduct.h"

#include "core/Components.h"

#include <cmath>
#include <cstring>

namespace qorvel::python {

namespace {

struct Cursor
{
    const char *x;
    const char *y;
    char *out;
};

// The byte steps of one row: from number to number, and from component to component.
struct Steps
{
    std::ptrdiff_t x, y, out;
    std::ptrdiff_t xComponent, yComponent, outComponent;
};

bool allFinite(const Components &values)
{
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2])
           && std::isfinite(values[3]);
}

// One row of `count` products. The steps are copied into locals: every store through `out`
// could otherwise alias them and force a reload for each number. Components that lie side
// by side (the common layout) are read as four neighbouring doubles.
template <bool Adjacent>
std::ptrdiff_t multiplyRow(const char *x, const char *y, char *out, std::ptrdiff_t count,
                           const Steps steps, bool check)
{
    std::ptrdiff_t firstNotFinite = -1;
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        Components a, b;
        for (int k = 0; k < ComponentCount; ++k) {
            if constexpr (Adjacent) {
                a[k] = reinterpret_cast<const double *>(x)[k];
                b[k] = reinterpret_cast<const double *>(y)[k];
            } else {
                std::memcpy(&a[k], x + k * steps.xComponent, sizeof(double));
                std::memcpy(&b[k], y + k * steps.yComponent, sizeof(double));
            }
        }
        const Components product = MultiplyComponents(a, b);
        for (int k = 0; k < ComponentCount; ++k) {
            if constexpr (Adjacent)
                reinterpret_cast<double *>(out)[k] = product[k];
            else
                std::memcpy(out + k * steps.outComponent, &product[k], sizeof(double));
        }
        if (check && firstNotFinite < 0 && !allFinite(product))
            firstNotFinite = n;
        x += steps.x;
        y += steps.y;
        out += steps.out;
    }
    return firstNotFinite;
}

} // namespace

std::ptrdiff_t multiplyStrided(const std::vector<std::ptrdiff_t> &shape, const StridedNumbers &x,
                               const StridedNumbers &y, const StridedNumbers &out, bool check)
{
    std::ptrdiff_t total = 1;
    for (std::ptrdiff_t extent : shape)
        total *= extent;
    if (total == 0)
        return -1;

    // Neighbouring axes that step through memory as one axis in all three arrays become one,
    // so that a contiguous array of any shape runs as one long loop.
    std::vector<std::ptrdiff_t> extents;
    std::vector<std::ptrdiff_t> sx, sy, so;
    for (std::size_t axis = 0; axis < shape.size(); ++axis) {
        if (shape[axis] == 1)
            continue;
        const bool merges = !extents.empty() && sx.back() == x.strides[axis] * shape[axis]
                            && sy.back() == y.strides[axis] * shape[axis]
                            && so.back() == out.strides[axis] * shape[axis];
        if (merges) {
            extents.back() *= shape[axis];
            sx.back() = x.strides[axis];
            sy.back() = y.strides[axis];
            so.back() = out.strides[axis];
        } else {
            extents.push_back(shape[axis]);
            sx.push_back(x.strides[axis]);
            sy.push_back(y.strides[axis]);
            so.push_back(out.strides[axis]);
        }
    }
    if (extents.empty()) { // a single number
        extents.push_back(1);
        sx.push_back(0);
        sy.push_back(0);
        so.push_back(0);
    }

    const std::size_t inner = extents.size() - 1;
    const std::ptrdiff_t innerCount = extents[inner];
    const Steps steps{sx[inner],         sy[inner],         so[inner],
                      x.componentStride, y.componentStride, out.componentStride};
    constexpr auto size = std::ptrdiff_t(sizeof(double));
    const bool adjacent =
        steps.xComponent == size && steps.yComponent == size && steps.outComponent == size;
    std::vector<std::ptrdiff_t> counter(inner, 0);
    Cursor row{x.data, y.data, const_cast<char *>(out.data)};
    std::ptrdiff_t firstNotFinite = -1;
    for (std::ptrdiff_t done = 0; done < total; done += innerCount) {
        const std::ptrdiff_t first =
            adjacent ? multiplyRow<true>(row.x, row.y, row.out, innerCount, steps, check)
                     : multiplyRow<false>(row.x, row.y, row.out, innerCount, steps, check);
        if (first >= 0 && firstNotFinite < 0)
            firstNotFinite = done + first;
        // The next row: the last outer axis that has not run out moves on, the later ones
        // start again.
        for (std::size_t axis = inner; axis-- > 0;) {
            row.x += sx[axis];
            row.y += sy[axis];
            row.out += so[axis];
            if (++counter[axis] < extents[axis])
                break;
            counter[axis] = 0;
            row.x -= sx[axis] * extents[axis];
            row.y -= sy[axis] * extents[axis];
            row.out -= so[axis] * extents[axis];
        }
    }
    return firstNotFinite;
}

} // namespace qorvel::python
