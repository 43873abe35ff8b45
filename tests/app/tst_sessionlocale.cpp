// SPDX-License-Identifier: GPL-3.0-or-later
// The locale the suite runs in, as the program takes it: printed, and held against
// QORVEL_EXPECT_LOCALE when a session names the one it meant (a CI step in another locale must
// not test in C.UTF-8 unawares).
#include "core/NumberText.h"

#include <QtTest>

#include <clocale>

using namespace Qt::StringLiterals;

class TestSessionLocale : public QObject
{
    Q_OBJECT

private slots:
    void runsInTheSessionsLocale();
};

void TestSessionLocale::runsInTheSessionsLocale()
{
    // What QCoreApplication set from the environment, and what the program reads numbers by.
    const QString c = QString::fromLocal8Bit(std::setlocale(LC_ALL, nullptr));
    const QLocale numbers = qorvel::NumberFormat::system().locale();
    qInfo().noquote() << u"C library locale %1, numbers read as %2 (decimal %3)"_s.arg(
        c, numbers.name(), numbers.decimalPoint());

    const QString expected = qEnvironmentVariable("QORVEL_EXPECT_LOCALE");
    if (expected.isEmpty())
        return; // no session named the locale it meant
    // he_IL.UTF-8: the C library has the locale (not a fallback to C), and the numbers are he_IL's.
    QCOMPARE(c, expected);
    QCOMPARE(numbers.name(), expected.section(u'.', 0, 0));
}

QTEST_GUILESS_MAIN(TestSessionLocale)
#include "tst_sessionlocale.moc"
