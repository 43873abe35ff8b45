// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the tests that run qorvel, the command-line twin, beside what they test: where the build
// puts it, and operands that reach every double. Header-only, QtCore only, so a test needs no
// more than it links.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QString>

#include <bit>
#include <cmath>

namespace qorvel_program {

// Every test program sits two folders below the build's top, as cli/qorvel does one.
inline QString path()
{
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../../cli/qorvel");
#ifdef Q_OS_WIN
    path += QStringLiteral(".exe");
#endif
    return path;
}

// Any finite bit pattern small enough that no product overflows, and plain values often
// enough to meet cancellation.
inline double randomOperand(QRandomGenerator &random)
{
    if (random.bounded(4) == 0)
        return double(random.bounded(-1000, 1000)) / 8;
    for (;;) {
        const double value = std::bit_cast<double>(random.generate64());
        if (std::isfinite(value) && std::abs(value) < 1e150)
            return value;
    }
}

} // namespace qorvel_program
