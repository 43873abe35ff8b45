// What a screen-reader or keyboard-only user meets: announcements that leave the focus where it
// is, the product menu from the keyboard, Ctrl+Enter for Multiply, names that can be told apart.
#include "WindowFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// What the accessibility layer is told: for each event, its kind, its object's role and name.
struct Heard
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
QList<Heard> heard;

void record(QAccessibleEvent *event)
{
    if (QAccessibleInterface *object = event->accessibleInterface())
        heard.append({event->type(), object->role(), object->text(QAccessible::Name)});
}

// The announcements heard since the last call: names of Notification objects that changed.
QStringList announcements()
{
    QStringList spoken;
    for (const Heard &event : std::as_const(heard))
        if (event.role == QAccessible::Notification && event.type == QAccessible::NameChanged)
            spoken << event.name;
    heard.clear();
    return spoken;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    WindowFixture w;

    // Shift+F10 as a key; the Menu key as what the desktop makes of it, a keyboard context
    // menu event for the focused control (the offscreen platform has no Menu key of its own;
    // scripts/check-accessibility presses the real one on X11).
    QMenu *openMenu(QWidget *from, const QKeySequence &keys)
    {
        from->setFocus();
        if (keys == QKeySequence(Qt::Key_Menu)) {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                      from->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(from, &menuKey);
        } else {
            QTest::keySequence(from->window()->windowHandle(), keys);
        }
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    static QStringList entries(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }

private slots:
    void initTestCase()
    {
        WindowFixture::setUpApplication();
        QAccessible::installUpdateHandler(record);
        QAccessible::setActive(true);
    }
    void init()
    {
        QVERIFY(w.open());
        QApplication::clipboard()->clear();
        heard.clear();
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        w.form.reset();
    }

    void multiplyIsAnnouncedWithoutMovingTheFocus();
    void actionsAreAnnounced_data();
    void actionsAreAnnounced();
    void ctrlEnterMultipliesFromAnOperandBox_data();
    void ctrlEnterMultipliesFromAnOperandBox();
    void productMenuFromTheKeyboard_data();
    void productMenuFromTheKeyboard();
    void keyboardEntriesCopy();
    void boxNamesDifferWithoutPunctuation();
};

void TestAccessibility::multiplyIsAnnouncedWithoutMovingTheFocus()
{
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    QLineEdit *box = w.box("Text2", 3);
    box->setFocus();
    heard.clear();
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(announcements(),
             QStringList{u"Product: 1 is -16, 1 tilde is -20, i is 22, i tilde is 40"_s});
    QCOMPARE(QApplication::focusWidget(), box);

    // A failure is the message box's to tell; nothing else is announced.
    w.type(w.box("Text1", 0), u"a"_s);
    heard.clear();
    w.click(u"Command1"_s);
    QCOMPARE(w.services.messages.size(), 1);
    QCOMPARE(announcements(), QStringList());
}

void TestAccessibility::actionsAreAnnounced_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("Clear All") << u"Command2"_s << u"Both operands set to 0, product emptied"_s;
    QTest::newRow("Clear 1") << u"Command3"_s << u"Vantoric 1 set to 0, product emptied"_s;
    QTest::newRow("Clear 2") << u"Command4"_s << u"Vantoric 2 set to 0, product emptied"_s;
    QTest::newRow("mode") << u"Option1_1"_s
                          << u"Alphabetic: operands set to a, b, c, d and a', b', c', d'"_s;
    QTest::newRow("notice")
        << u"Command5"_s << u"Notice shown: Copyright \u00A9 2026 Qorvel. All rights reserved."_s;
}

void TestAccessibility::actionsAreAnnounced()
{
    QFETCH(QString, control);
    QFETCH(QString, announcement);
    w.click(control);
    QCOMPARE(announcements(), QStringList{announcement});
}

void TestAccessibility::ctrlEnterMultipliesFromAnOperandBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+keypad Enter")
        << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier);
}

void TestAccessibility::ctrlEnterMultipliesFromAnOperandBox()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    QTest::keyClick(w.box("Text1", 2), Qt::Key(key), modifiers);
    QCOMPARE(w.texts("Text3"), (QStringList{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s}));
    QVERIFY(QAccessible::queryAccessibleInterface(w.find(u"Command1"_s))
                ->text(QAccessible::Description)
                .contains(u"Ctrl+Enter"_s));
}

void TestAccessibility::productMenuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("editMenu");
    QTest::newRow("button, Shift+F10")
        << u"Command2"_s << QKeySequence(Qt::SHIFT | Qt::Key_F10) << false;
    QTest::newRow("button, Menu key") << u"Command2"_s << QKeySequence(Qt::Key_Menu) << false;
    QTest::newRow("operand, Shift+F10")
        << u"Text1_1"_s << QKeySequence(Qt::SHIFT | Qt::Key_F10) << true;
    QTest::newRow("operand, Menu key") << u"Text1_1"_s << QKeySequence(Qt::Key_Menu) << true;
    QTest::newRow("link, Menu key") << u"txtInternetURL"_s << QKeySequence(Qt::Key_Menu) << true;
}

// The menu carries the product entries, one per component, and its first usable entry is active.
void TestAccessibility::productMenuFromTheKeyboard()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, editMenu);
    QMenu *menu = openMenu(w.find(from), keys);
    QVERIFY(menu);
    const QStringList product{u"Copy product"_s, u"Copy component 1"_s, u"Copy component 1~"_s,
                              u"Copy component i"_s, u"Copy component i~"_s};
    const QStringList texts = entries(menu);
    QVERIFY2(texts.endsWith(product.last()) && texts.mid(texts.size() - 5) == product,
             qPrintable(texts.join(u", "_s)));
    QCOMPARE(texts.size() > product.size(), editMenu);
    const auto usable =
        std::find_if(menu->actions().cbegin(), menu->actions().cend(),
                     [](QAction *a) { return a->isEnabled() && !a->isSeparator(); });
    QCOMPARE(menu->activeAction(), *usable);
}

void TestAccessibility::keyboardEntriesCopy()
{
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    QMenu *menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QVERIFY(menu);
    heard.clear();
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(QApplication::clipboard()->text(), u"-16\t-20\t22\t40"_s);
    QCOMPARE(announcements(), QStringList{u"Product copied"_s});

    menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(QApplication::clipboard()->text(), u"-20"_s);
    QCOMPARE(announcements(), QStringList{u"Component 1 tilde copied"_s});

    QTest::keyClick(w.box("Text1", 0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(announcements(), QStringList{u"Product copied"_s});
}

// At the punctuation levels most screen-reader users choose, "~", "'" and "," are not spoken.
void TestAccessibility::boxNamesDifferWithoutPunctuation()
{
    QSet<QString> spoken;
    for (const char *array : {"Text1", "Text2", "Text3"})
        for (int k = 0; k < 4; ++k) {
            QString name =
                QAccessible::queryAccessibleInterface(w.box(array, k))->text(QAccessible::Name);
            name.remove(QRegularExpression(u"[[:punct:]~']"_s));
            spoken.insert(name.simplified());
        }
    QCOMPARE(spoken.size(), 12);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
