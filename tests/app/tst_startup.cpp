// SPDX-License-Identifier: GPL-3.0-or-later
// The program takes no command line: Qt's own options must not change the window.
#include "window/Form1.h"
#include "../window/RecordingServices.h"
#include "app/Startup.h"

#include <QProxyStyle>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void qtOptionsChangeNothing();
};

void TestStartup::qtOptionsChangeNothing()
{
    // Left to itself, -reverse makes Qt lay the whole application out from right to left.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // The cast is null unless the application's style is a proxy; its base then shows whether
    // "-style Windows" got through.
    const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), u"fusion"_s);
    RecordingServices services;
    qorvel::Form1 form(services);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), u"Vantoric Calculator"_s);
    QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form.findChild<QWidget *>(u"Frame4"_s)->geometry(), QRect(232, 8, 207, 171));
    QCOMPARE(form.size(), QSize(448, 245));
}

// Started as the program starts, with Qt's options on the command line.
int main(int argc, char *argv[])
{
    // Arrays, because argv holds char * and a string literal does not convert to that.
    char title[] = "-qwindowtitle", hijacked[] = "Hijacked", reverse[] = "-reverse",
         style[] = "-style", windows[] = "Windows";
    // The closing null ends the list as in a real argv and is not counted, hence the 6 below.
    char *hostile[] = {argv[0], title, hijacked, reverse, style, windows, nullptr};
    const auto application = qorvel::startApplication(6, hostile);
    TestStartup test;
    // Qt Test gets the real arguments, so the runner's own options still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
