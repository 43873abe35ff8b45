// SPDX-License-Identifier: GPL-3.0-or-later
// Started where there is no display, the program says so in one line and ends with status 1,
// rather than Qt's page about plugins and an abort.
#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysSoInOneLine_data();
    void saysSoInOneLine();
};

void TestNoDisplay::saysSoInOneLine_data()
{
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::newRow("DISPLAY not set") << QString();
    QTest::newRow("a display that is not there") << u":97"_s;
}

void TestNoDisplay::saysSoInOneLine()
{
    QFETCH(QString, display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"DISPLAY"_s);
    if (!display.isEmpty())
        environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + u"/../../app/qorvel-calc"_s);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(said.startsWith(u"qorvel-calc: no display to open the window on: "_s),
             qPrintable(said));
    QCOMPARE(said.count(u'\n'), 1);
    QVERIFY2(!said.contains(u"plugin"_s), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
