// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AppIdentity.h"
#include "style/Appearance.h"
#include "window/Form1Description.h"
#include "window/Form1.h"
#include "RecordingServices.h"
#include "pictures/StillPictures.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QtTest>

#include <memory>

// A shown, active window with recorded services, and the user's ways into it.
struct WindowFixture
{
    RecordingServices services;
    std::unique_ptr<qorvel::Form1> form;

    static void setUpApplication()
    {
        qorvel::applyApplicationIdentity();
        qorvel::applyAppearance();
        holdPicturesStill(); // renderings are compared byte for byte
    }

    // The format the tests type and read, whatever the session's locale: a test of another
    // format opens the window with it.
    static const qorvel::NumberFormat &numbers()
    {
        static const qorvel::NumberFormat c(QLocale::c());
        return c;
    }

    // `format` must outlive the window.
    bool open(const qorvel::NumberFormat &format = numbers())
    {
        services.reset();
        form = std::make_unique<qorvel::Form1>(services, format);
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    QLineEdit *box(const char *array, int k) const
    {
        return find<QLineEdit>(QStringLiteral("%1_%2").arg(QLatin1StringView(array)).arg(k));
    }
    QStringList texts(const char *array) const
    {
        QStringList result;
        for (int k = 0; k < 4; ++k)
            result << box(array, k)->text();
        return result;
    }

    void click(const QString &name) const { QTest::mouseClick(find(name), Qt::LeftButton); }
    void doubleClick(QWidget *widget) const { QTest::mouseDClick(widget, Qt::LeftButton); }

    // Select all and type, as a user replaces a box's text.
    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    void typeOperands(const QStringList &first, const QStringList &second) const
    {
        for (int k = 0; k < 4; ++k) {
            type(box("Text1", k), first[k]);
            type(box("Text2", k), second[k]);
        }
    }

    // Right-clicks `target` and picks the entry of the menu that opens; returns its entries.
    static QStringList menuEntriesAfterRightClick(QWidget *target, const QString &pick = {})
    {
        // Through the window, as the desktop delivers it: that is where Qt turns a right button
        // press into a context menu event, and a disabled box passes it to its frame.
        QWidget *window = target->window();
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                          target->mapTo(window, target->rect().center()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        QStringList entries;
        QAction *picked = nullptr;
        for (QAction *action : menu->actions()) {
            entries << action->text();
            if (action->text() == pick)
                picked = action;
        }
        if (picked)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(picked).center());
        else
            menu->close();
        return entries;
    }
};

// The window tests' test object: the application set up once, and before each test function a
// fresh window with an empty clipboard, gone after it with any menu it left open. A test that
// needs more before or after declares its own init() or cleanup() and calls these first.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    WindowFixture w;

    bool openWindow()
    {
        QApplication::clipboard()->clear();
        return w.open();
    }
    void closeWindow()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        w.form.reset();
    }

private slots:
    void initTestCase() { WindowFixture::setUpApplication(); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }
};
