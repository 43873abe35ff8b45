// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input through the real widgets: huge and odd texts, and rapid mixed events.
#include "core/NumberText.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Drives the calculator window as a user would, by clipboard, clicks and double clicks, and checks
// what the boxes then hold. The inherited init() opens a fresh window before each test function
// and data row, so messages and operands start anew. Two tests paste awkward operands and multiply
// in numeric and then alphabetic mode. The third replays random actions on the window and on a
// plain model side by side and compares the two after each step.
class TestAbuse : public WindowTest
{
    Q_OBJECT

    static void paste(QLineEdit *box, const QString &text)
    {
        // Going through the clipboard makes even a million characters a single insertion, where
        // typing would send key events for each one.
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void millionCharacterOperand();
    void oddTexts_data();
    void oddTexts();
    void rapidMixedEventsFollowTheModel();
};

void TestAbuse::millionCharacterOperand()
{
    const QString huge(1000000, u'7');
    // Multiplying the initial zeros fills the product with 0s first, so the check after the failed
    // multiply can tell a product left alone from one emptied.
    w.click(u"Command1"_s);
    paste(w.box("Text1", 0), huge);
    // QLineEdit cuts text at 32767 characters by default, so this fails if the box keeps that
    // limit.
    QCOMPARE(w.box("Text1", 0)->text().size(), huge.size());

    w.click(u"Command1"_s); // 1E999999 is beyond a double
    QCOMPARE(w.services.messages.size(), 1);
    QCOMPARE(w.texts("Text3"), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    // The mode switch refills the operands with letters, so the huge text has to be pasted again
    // after it.
    w.click(u"Option1_1"_s);
    paste(w.box("Text1", 0), huge);
    w.click(u"Command1"_s);
    // The huge text stands in for a: aa' - cc' becomes the sevens followed by a' - cc'.
    QCOMPARE(w.box("Text3", 0)->text(), huge + u"a' - cc'"_s);
    QCOMPARE(w.box("Text3", 2)->text(), huge + u"c' + ca'"_s);
    QCOMPARE(w.services.messages.size(), 1);
}

void TestAbuse::oddTexts_data()
{
    QTest::addColumn<QString>("text");
    // The octal escape ends after three digits, so this is three characters: 1, NUL, 2.
    QTest::newRow("NUL") << QString(u"1\0002"_s);
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800));
    QTest::newRow("lone low surrogate") << (u"5"_s + QChar(0xDC00));
    QTest::newRow("right-to-left mark") << u"\u200F3"_s;
    QTest::newRow("combining acute") << u"e\u0301"_s;
    QTest::newRow("minus sign U+2212") << u"\u22123"_s;
    QTest::newRow("full-width digits") << u"\uFF11\uFF12"_s;
    QTest::newRow("arabic-indic digits") << u"\u0661\u0662"_s;
    QTest::newRow("emoji") << u"\U0001F600"_s;
}

void TestAbuse::oddTexts()
{
    QFETCH(QString, text);
    QLineEdit *box = w.box("Text2", 2);

    // Numeric: a product or the one message, and the operand as it was.
    paste(box, text);
    // Read back from the box, since the line edit may alter what is pasted; later checks compare
    // with what it really held.
    const QString held = box->text();
    w.click(u"Command1"_s);
    const bool computed = w.services.messages.isEmpty();
    // The product starts empty in a fresh window, so four empty texts must go with a message, and
    // a product with none.
    QCOMPARE(w.texts("Text3") == QStringList(4, QString()), !computed);

    // The toggle: a text that is no number stays as it was.
    w.doubleClick(box);
    if (!textToDouble(held, WindowFixture::numbers()))
        QCOMPARE(box->text(), held);

    // Alphabetic: every character reaches the product.
    w.click(u"Option1_1"_s);
    paste(box, text);
    const QString symbol = box->text();
    w.click(u"Command1"_s);
    // The pasted text replaces c', which enters the first component as cc' and the third as ac'.
    QCOMPARE(w.box("Text3", 0)->text(), u"aa' - c"_s + symbol);
    QCOMPARE(w.box("Text3", 2)->text(), u"a"_s + symbol + u" + ca'"_s);
}

void TestAbuse::rapidMixedEventsFollowTheModel()
{
    struct Model
    {
        Operand first{u"0"_s, u"0"_s, u"0"_s, u"0"_s}, second = first;
        QStringList product{QString(), QString(), QString(), QString()};
        bool numeric = true, checked = true;
        int messages = 0;
    } model;

    auto *check = w.find<QCheckBox>(u"Check1"_s);
    // A fixed seed gives the same steps on each run, so a failing step can be reproduced.
    QRandomGenerator random(20261218);
    for (int step = 0; step < 50; ++step) {
        const int action = random.bounded(8);
        const int k = random.bounded(4);
        switch (action) {
        case 0:
        case 1: {
            const bool numeric = action == 0;
            w.click(numeric ? u"Option1_0"_s : u"Option1_1"_s);
            // Clicking the mode already chosen must leave edited operands alone; a real change
            // refills both but keeps the product.
            if (numeric != model.numeric) {
                model.numeric = numeric;
                for (int i = 0; i < 4; ++i) {
                    model.first[i] = numeric ? u"0"_s : QString(QChar(u'a' + i));
                    model.second[i] = numeric ? u"0"_s : QString(QChar(u'a' + i)) + u"'"_s;
                }
            }
            break;
        }
        case 2:
            if (model.numeric) { // hidden otherwise: a user cannot reach it
                w.click(u"Check1"_s);
                model.checked = !model.checked;
            }
            break;
        case 3:
        case 4: {
            Operand &operand = action == 3 ? model.first : model.second;
            w.doubleClick(w.box(action == 3 ? "Text1" : "Text2", k));
            if (model.numeric && model.checked)
                if (const auto value = textToDouble(operand[k], WindowFixture::numbers()))
                    operand[k] = *value == 0 ? u"1"_s : u"0"_s;
            break;
        }
        case 5: {
            const int which = random.bounded(3);
            w.click(which == 0 ? u"Command2"_s : which == 1 ? u"Command3"_s : u"Command4"_s);
            for (int i = 0; i < 4; ++i) {
                if (which != 2)
                    model.first[i] = u"0"_s;
                // With which at 0 both operands are reset, at 1 the first alone, at 2 the second
                // alone; the product is emptied in each case.
                if (which != 1)
                    model.second[i] = u"0"_s;
                model.product[i].clear();
            }
            break;
        }
        default: {
            w.click(u"Command1"_s);
            // The expected product comes from the program's own function, so this checks that the
            // window passes on its operands and mode, not the arithmetic.
            const ProductOutcome outcome =
                MultiplyOperands(model.numeric ? EntryMode::Numeric : EntryMode::Alphabetic,
                                 model.first, model.second, WindowFixture::numbers());
            if (const auto *r = std::get_if<Product>(&outcome))
                model.product = QStringList(r->texts.begin(), r->texts.end());
            else
                ++model.messages;
        }
        }
        QCOMPARE(w.texts("Text1"), QStringList(model.first.begin(), model.first.end()));
        QCOMPARE(w.texts("Text2"), QStringList(model.second.begin(), model.second.end()));
        QCOMPARE(w.texts("Text3"), model.product);
        QCOMPARE(w.find<QRadioButton>(u"Option1_0"_s)->isChecked(), model.numeric);
        QCOMPARE(check->isChecked(), model.checked);
        // Alphabetic mode hides the check box, yet its checked state must survive until numeric
        // mode returns.
        QCOMPARE(check->isVisible(), model.numeric);
        QCOMPARE(w.services.messages.size(), model.messages);
    }
}

QTEST_MAIN(TestAbuse)
#include "tst_abuse.moc"
