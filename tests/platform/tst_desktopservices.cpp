// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box, opened and inspected.
#include "platform/AppIdentity.h"
#include "platform/DesktopServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Opens the real message box through DesktopServices and checks it from within its own event loop.
// showMessage blocks until the box closes, so a callback queued beforehand finds the box, compares
// it with the data row and clicks Ok, which lets the call return. Each row pairs a prompt and an
// optional title with the title the box must show.
class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { applyApplicationIdentity(); }

    void realMessageBox_data();
    void realMessageBox();
};

void TestDesktopServices::realMessageBox_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("titled") << u"Invalid entry"_s << std::optional<QString>(u"Error"_s)
                            << u"Error"_s;
    // With no title passed, the box must show the application's title rather than an empty one.
    QTest::newRow("application title")
        << u"Error executing command"_s << std::optional<QString>() << u"Qorvel Calc"_s;
}

void TestDesktopServices::realMessageBox()
{
    QFETCH(QString, prompt);
    QFETCH(std::optional<QString>, title);
    QFETCH(QString, shownTitle);

    QWidget owner;
    owner.show();
    bool inspected = false;
    // Must be queued before showMessage, since nothing after that call runs while the box is open.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        inspected = true;
        QCOMPARE(box->text(), prompt);
        QCOMPARE(box->windowTitle(), shownTitle);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        // Wide enough for the title bar to show the title beside its buttons.
        QVERIFY(box->width() >= 2 * box->fontMetrics().horizontalAdvance(shownTitle) + 100);
        // A floor for short titles: one 50 pixels wide would need only 200 by the check above.
        QVERIFY(box->width() >= 240);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    DesktopServices().showMessage(&owner, prompt, title);
    // Catches a showMessage that returns without the callback having found a box.
    QVERIFY(inspected);
}

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
