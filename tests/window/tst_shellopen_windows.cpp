// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows shell's "open" for real (under Wine in CI): a refusal shows the error box, an
// accepted address reaches the opener unaltered. QORVEL_OPENER_RECORD names the file a stand-in
// opener appends each address it is given to (Wine hands web addresses to the host's opener).
#include "platform/AppIdentity.h"
#include "platform/DesktopServices.h"
#include "style/Appearance.h"
#include "window/Form1Description.h"
#include "window/Form1.h"
#include "ModalBoxes.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the window's link box as a user would and checks what the shell makes of the text in it.
// Both tests go through openLink, whose click makes Form1 call shellExecute on the one
// DesktopServices that every row shares, while init and cleanup give each data row a new window.
// The refusal test reads the error box from inside a watcher; the other compares the opener's
// record file before and after the click.
class TestShellExecuteWindows : public QObject
{
    Q_OBJECT

    qorvel::DesktopServices services;
    std::unique_ptr<qorvel::Form1> form;

    void openLink(const QString &text)
    {
        auto *link = form->findChild<QLineEdit *>(u"txtInternetURL"_s);
        // Pasted, as a user enters what QTest cannot type (characters outside ASCII).
        QApplication::clipboard()->setText(text);
        link->setFocus();
        // Selects the address the box starts with, so the paste replaces it instead of adding to
        // it.
        QTest::keyClick(link, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(link, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(link, Qt::LeftButton);
    }

    static QStringList recordedAddresses()
    {
        QFile record(qEnvironmentVariable("QORVEL_OPENER_RECORD"));
        // A file not yet created counts as no addresses, so the first one recorded still takes the
        // count from 0 to 1.
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        qorvel::applyApplicationIdentity();
        qorvel::applyAppearance();
    }
    void init()
    {
        form = std::make_unique<qorvel::Form1>(services);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void refusalShowsTheError_data();
    void refusalShowsTheError();
    void acceptedAddressReachesTheOpener_data();
    void acceptedAddressReachesTheOpener();
};

void TestShellExecuteWindows::refusalShowsTheError_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << u"C:\\no such folder\\no such file.qorvel"_s;
    QTest::newRow("missing file, not in the code page") << u"C:\\no such folder\\\u4F8B.qorvel"_s;
}

void TestShellExecuteWindows::refusalShowsTheError()
{
    QFETCH(QString, file);
    QString shownText, shownTitle;
    // Set up before the click: the box has to be answered while openLink is still running.
    const ModalBoxWatcher watcher([&](QMessageBox *box) {
        shownText = box->text();
        shownTitle = box->windowTitle();
        box->accept();
    });
    openLink(file);
    QCOMPARE(shownText, u"Error executing command"_s);
    // Form1 passes std::nullopt as this box's title, so the text expected here is the one used in
    // its place.
    QCOMPARE(shownTitle, u"Qorvel Calc"_s);
}

void TestShellExecuteWindows::acceptedAddressReachesTheOpener_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("received");
    QTest::newRow("plain address")
        << u"https://example.org/plain"_s << u"https://example.org/plain"_s;
    // Percent-encoded UTF-8: U+00FC gives C3 BC, U+20AC gives E2 82 AC and U+4F8B gives E4 BE 8B.
    QTest::newRow("outside the code page") << u"https://example.org/\u00FC\u20AC\u4F8B"_s
                                           << u"https://example.org/%C3%BC%E2%82%AC%E4%BE%8B"_s;
}

void TestShellExecuteWindows::acceptedAddressReachesTheOpener()
{
    QFETCH(QString, address);
    QFETCH(QString, received);
    if (qEnvironmentVariableIsEmpty("QORVEL_OPENER_RECORD"))
        QSKIP("no stand-in opener (QORVEL_OPENER_RECORD) to receive the address");
    // The record keeps the addresses of earlier rows, so only the growth by one counts.
    const qsizetype before = recordedAddresses().size();
    bool boxShown = false;
    const ModalBoxWatcher watcher([&](QMessageBox *box) {
        boxShown = true;
        box->accept();
    });
    openLink(address);
    // The opener may write after the click has returned, hence the polling. A timeout leaves the
    // function here, so last() is not called on an empty list.
    QTRY_COMPARE_WITH_TIMEOUT(recordedAddresses().size(), before + 1, 15000);
    QCOMPARE(recordedAddresses().last(), received);
    QVERIFY(!boxShown);
}

QTEST_MAIN(TestShellExecuteWindows)
#include "tst_shellopen_windows.moc"
