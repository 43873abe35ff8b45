// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled half of the Python module: the loops over arrays and the texts. The checks
// and the messages are in qorvel/__init__.py, where they read as Python.
#include "Formulas.h"
#include "StridedProduct.h"

#include "core/ExactDecimal.h"
#include "core/PlainNumber.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <vector>

namespace py = pybind11;

namespace qorvel::python {

namespace {

using Array = py::array_t<double, 0>; // any strides: no conversion, no copy

StridedNumbers numbersOf(const Array &array)
{
    StridedNumbers numbers;
    numbers.data = reinterpret_cast<const char *>(array.data());
    const py::ssize_t leading = array.ndim() - 1;
    for (py::ssize_t axis = 0; axis < leading; ++axis)
        numbers.strides.push_back(array.strides(axis));
    numbers.componentStride = array.strides(leading);
    return numbers;
}

// x, y and out: float64 arrays of one shape (..., 4), aligned, out writable (the caller
// checked all of it).
std::ptrdiff_t multiplyInto(const Array &x, const Array &y, Array &out, bool check)
{
    std::vector<std::ptrdiff_t> shape(out.shape(), out.shape() + out.ndim() - 1);
    const StridedNumbers xs = numbersOf(x), ys = numbersOf(y);
    StridedNumbers os = numbersOf(out);
    os.data = reinterpret_cast<const char *>(out.mutable_data());
    py::gil_scoped_release unlocked;
    return multiplyStrided(shape, xs, ys, os, check);
}

// The texts qorvel writes, for finite doubles in C order (the caller checked them).
py::list formatValues(const py::array_t<double, py::array::c_style> &values, int digits)
{
    py::list texts(values.size());
    const double *value = values.data();
    for (py::ssize_t n = 0; n < values.size(); ++n) {
        char buffer[AsciiNumberCapacity];
        const char *end = doubleToAscii(value[n], digits, buffer);
        texts[std::size_t(n)] = py::str(buffer, std::size_t(end - buffer));
    }
    return texts;
}

// The exact product of eight plain decimal texts: (-1, 0, the four texts), or the first failing
// field (0 to 7) and its error (1: no number, 2: exponent out of range) with no texts.
py::tuple multiplyExactTexts(const std::array<std::string, 4> &x,
                             const std::array<std::string, 4> &y, int digits)
{
    DecimalTexts first, second;
    for (std::size_t k = 0; k < 4; ++k) {
        first[k] = x[k];
        second[k] = y[k];
    }
    ExactTexts product;
    std::optional<ExactFailure> failure;
    {
        py::gil_scoped_release unlocked; // long operands take a while
        failure = multiplyExact(first, second, digits, product);
    }
    if (failure) {
        const int error = failure->error == DecimalError::NoNumber ? 1 : 2;
        return py::make_tuple(failure->field, error, py::none());
    }
    py::list texts;
    for (const std::string &text : product)
        texts.append(py::str(text));
    return py::make_tuple(-1, 0, texts);
}

} // namespace

} // namespace qorvel::python

PYBIND11_MODULE(_qorvel, module)
{
    using namespace qorvel::python;
    module.doc() = "The compiled loops behind qorvel; use the functions of qorvel itself.";
    module.def("multiply_into", &multiplyInto, py::arg("x"), py::arg("y"), py::arg("out"),
               py::arg("check"),
               "Writes the products of x and y into out, three float64 arrays of one shape "
               "(..., 4). With check, returns the C-order position of the first product that "
               "is not finite, else -1.");
    module.def("format_values", &formatValues, py::arg("values"), py::arg("digits"),
               "The texts qorvel writes for contiguous finite float64 values, as a list; digits "
               "0 asks for the shortest text that reads back.");
    module.def("multiply_exact", &multiplyExactTexts, py::arg("x"), py::arg("y"), py::arg("digits"),
               "The exact product of two numbers of four plain decimal texts each: (-1, 0, "
               "texts), or (field, error, None) for the first text that fails.");
    module.def("multiply_symbolic", &symbolicProduct, py::arg("x"), py::arg("y"),
               "The four formulas of the product of two numbers of four symbols each.");
}
