// SPDX-License-Identifier: GPL-3.0-or-later
// The Unix opener: xdg-open, replaced on PATH by a stand-in script in a directory of each
// test's own, so a stand-in that is still running is never overwritten by the next test.
#include "platform/DesktopServices.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Runs DesktopServices::shellExecute against a shell script that takes the place of xdg-open and
// checks both the returned number and what the script received. For each test and data row, init
// makes a fresh directory and puts it first on PATH; the test then installs the script it needs,
// and cleanup restores PATH and drops the directory. Results above 32 count as accepted, 0 to 32
// as a refusal.
class TestShellOpen : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> bin;
    QByteArray savedPath;

    // Writes `body` as an executable shell script named xdg-open. Call it after init, which
    // creates the directory.
    void installOpener(const QByteArray &body)
    {
        QFile opener(bin->filePath(u"xdg-open"_s));
        QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\n" + body + "\n");
        // Closing flushes the script and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ExeOwner);
    }

private slots:
    void initTestCase() { savedPath = qgetenv("PATH"); }
    void init()
    {
        bin = std::make_unique<QTemporaryDir>();
        QVERIFY(bin->isValid());
        // The new directory goes in front so that its xdg-open wins over an installed one; the old
        // entries stay because the scripts use commands such as sleep and dirname.
        qputenv("PATH", bin->path().toLocal8Bit() + ':' + savedPath);
    }
    void cleanup()
    {
        qputenv("PATH", savedPath);
        bin.reset();
    }

    void opener_data();
    void opener();
    void missingOpenerIsARefusal();
    void slowOpenerIsAcceptedWithoutFreezing();
    void linkTextReachesTheOpenerAsOneArgument_data();
    void linkTextReachesTheOpenerAsOneArgument();
    void textWithNulIsRefusedUnopened();
};

void TestShellOpen::opener_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exit 0 is success") << QByteArray("exit 0") << true;
    QTest::newRow("exit 4 is a refusal") << QByteArray("exit 4") << false;
    // `$$` is the script's own process id, so it dies from a signal and never gives an exit code.
    QTest::newRow("killed is a refusal") << QByteArray("kill -9 $$") << false;
}

void TestShellOpen::opener()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    installOpener(body);
    const qint32 result = DesktopServices().shellExecute(
        0, u"open"_s, u"https://www.example.org/"_s, u"1"_s, u"1"_s, 1);
    QCOMPARE(result > 32, accepted);
    // A refusal must still be a number from 0 to 32, not a negative one.
    QVERIFY(result >= 0);
}

void TestShellOpen::missingOpenerIsARefusal()
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // PATH holds nothing but an empty directory, so even an installed xdg-open cannot be found. It
    // is put back before the check, because a failing QVERIFY leaves the function at once.
    qputenv("PATH", empty.path().toLocal8Bit());
    const qint32 result = DesktopServices().shellExecute(0, u"open"_s, u"x"_s, u"1"_s, u"1"_s, 1);
    qputenv("PATH", path);
    QVERIFY(result >= 0 && result <= 32);
}

void TestShellOpen::slowOpenerIsAcceptedWithoutFreezing()
{
    installOpener("sleep 2");
    QElapsedTimer clock;
    clock.start();
    const qint32 result = DesktopServices().shellExecute(0, u"open"_s, u"x"_s, u"1"_s, u"1"_s, 1);
    // The script alone takes about 2000 ms, so the limit leaves half a second for everything else.
    QVERIFY(clock.elapsed() < 2500);
    QVERIFY(result > 32);
}

void TestShellOpen::linkTextReachesTheOpenerAsOneArgument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("received");
    // A leading "-" would be an option of xdg-open; the same relative path goes instead.
    QTest::newRow("option-like") << u"-h"_s << u"./-h"_s;
    QTest::newRow("long option") << u"--help"_s << u"./--help"_s;
    // A dash that is not the first character needs no "./" in front.
    QTest::newRow("dash inside") << u"a-b"_s << u"a-b"_s;
    // In this row and the next two, a shell that interpreted the text would run touch and leave a
    // file named pwned.
    QTest::newRow("semicolon") << u"x; touch pwned"_s << u"x; touch pwned"_s;
    QTest::newRow("command substitution") << u"$(touch pwned)"_s << u"$(touch pwned)"_s;
    QTest::newRow("back quotes") << u"`touch pwned`"_s << u"`touch pwned`"_s;
    QTest::newRow("spaces and quotes") << u"a b \"c\" 'd'"_s << u"a b \"c\" 'd'"_s;
    QTest::newRow("newline") << u"line1\nline2"_s << u"line1\nline2"_s;
    // Empty text must still arrive as one empty argument, not as none: the script has to report a
    // count of 1.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("unicode") << u"https://example.org/\u00E9\u4E2D"_s
                             << u"https://example.org/\u00E9\u4E2D"_s;
}

void TestShellOpen::linkTextReachesTheOpenerAsOneArgument()
{
    QFETCH(QString, text);
    QFETCH(QString, received);
    const QString record = bin->filePath(u"argv"_s);
    QFile::remove(record);
    QFile::remove(bin->filePath(u"pwned"_s));
    // The script moves to its own directory, so argv lands where `record` points. It writes the
    // argument count on the first line, then the first argument with no newline added.
    installOpener("cd \"$(dirname \"$0\")\"; { echo \"$#\"; printf '%s' \"$1\"; } > argv");
    QVERIFY(DesktopServices().shellExecute(0, u"open"_s, text, u"1"_s, u"1"_s, 1) > 32);

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Only the first newline separates count from argument, as the argument may hold more:
    // "1\nline1\nline2" splits into "1" and "line1\nline2".
    const qsizetype newline = written.indexOf('\n');
    QCOMPARE(written.left(newline), QByteArray("1"));
    QCOMPARE(QString::fromLocal8Bit(written.mid(newline + 1)), received);
    QVERIFY(!QFile::exists(bin->filePath(u"pwned"_s)));
}

// A NUL would cut the address short: nothing is opened, and the refusal shows as an error.
void TestShellOpen::textWithNulIsRefusedUnopened()
{
    const QString record = bin->filePath(u"argv"_s);
    QFile::remove(record);
    installOpener("cd \"$(dirname \"$0\")\"; printf '%s' \"$1\" > argv");
    // The literal suffix takes its length from the compiler, so the QString keeps the NUL and the
    // ".evil" after it.
    const QString text = u"https://example.org/\0.evil"_s;
    const qint32 result = DesktopServices().shellExecute(0, u"open"_s, text, u"1"_s, u"1"_s, 1);
    QVERIFY(result >= 0 && result <= 32);
    // The script writes argv whatever it is given, so a missing file shows that it did not run.
    QVERIFY(!QFile::exists(record));
}

QTEST_MAIN(TestShellOpen)
#include "tst_shellopen_unix.moc"
