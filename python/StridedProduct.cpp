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

Components load(const char *number, std::ptrdiff_t componentStride)
{
    Components values;
    for (int k = 0; k < ComponentCount; ++k)
        std::memcpy(&values[k], number + k * componentStride, sizeof(double));
    return values;
}

bool allFinite(const Components &values)
{
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2])
           && std::isfinite(values[3]);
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
    std::vector<std::ptrdiff_t> counter(inner, 0);
    Cursor row{x.data, y.data, const_cast<char *>(out.data)};
    std::ptrdiff_t firstNotFinite = -1;
    for (std::ptrdiff_t done = 0; done < total; done += innerCount) {
        const char *px = row.x;
        const char *py = row.y;
        char *po = row.out;
        for (std::ptrdiff_t n = 0; n < innerCount; ++n) {
            const Components product =
                MultiplyComponents(load(px, x.componentStride), load(py, y.componentStride));
            for (int k = 0; k < ComponentCount; ++k)
                std::memcpy(po + k * out.componentStride, &product[k], sizeof(double));
            if (check && firstNotFinite < 0 && !allFinite(product))
                firstNotFinite = done + n;
            px += sx[inner];
            py += sy[inner];
            po += so[inner];
        }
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
