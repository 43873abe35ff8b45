// SPDX-License-Identifier: GPL-3.0-or-later
// What a low-vision user must be able to see, measured on screenshots of the window: the focus
// ring of each kind of control, the highlight of selected text and of the active menu item,
// and the outlines of unchecked indicators. Contrast is the web accessibility guidelines'
// ratio of relative luminances. Run under offscreen by CTest, and on X11 under a dark desktop
// theme by scripts/check-desktop-look.
#include "style/Contrast.h"
#include "pictures/InkOnGround.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using qorvel::contrastRatio;

namespace {

constexpr double NonTextContrast = 3.0; // focus rings, control outlines
constexpr double TextContrast = 4.5;
constexpr int MinimumRingWidth = 2; // device pixels
constexpr double SameColour = 1.1;  // a pixel barely touched by antialiasing is still the ring's

// The window as the screen shows it, in device pixels.
QImage screenshot(QWidget *window)
{
    QPixmap shot = window->screen()->grabWindow(window->winId());
    if (shot.isNull() || shot.size() != window->size() * window->devicePixelRatio())
        shot = window->grab();
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// `widget`'s rectangle in the device pixels of its window's screenshot.
QRect devicePixels(const QWidget *widget, const QRect &rect)
{
    const qreal ratio = widget->devicePixelRatio();
    const QRect logical(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
    return {int(logical.x() * ratio), int(logical.y() * ratio), int(logical.width() * ratio),
            int(logical.height() * ratio)};
}

QColor mostCommon(const QList<QRgb> &pixels)
{
    std::map<QRgb, int> counts;
    for (QRgb pixel : pixels)
        ++counts[pixel];
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                      return a.second < b.second;
                  })->first);
}

// What appeared when a control took the focus inside `area`: the ring is the solid part, the
// pixels of its colour joined to the edge of all that changed (antialiased edges and a text
// selection inside it are not the ring).
struct FocusMark
{
    QRect bounds;
    QColor colour;
    int widths[4] = {}; // left, right, top, bottom: ring pixels in a row from each edge
    double leastAgainstReplaced = 100, leastAgainstAround = 100;
};

FocusMark focusMark(const QImage &before, const QImage &after, const QRect &area)
{
    FocusMark mark;
    const auto changed = [&](QPoint p) { return before.pixel(p) != after.pixel(p); };
    QList<QRgb> changedPixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (changed({x, y})) {
                mark.bounds |= QRect(x, y, 1, 1);
                changedPixels << after.pixel(x, y);
            }
    if (mark.bounds.isEmpty())
        return mark;
    mark.colour = mostCommon(changedPixels);
    const QRect b = mark.bounds;
    const auto solid = [&](QPoint p) {
        return b.contains(p) && changed(p)
               && contrastRatio(QColor(after.pixel(p)), mark.colour) < SameColour;
    };

    QSet<std::pair<int, int>> ring;
    QList<QPoint> pending;
    const auto reach = [&](QPoint p) {
        if (solid(p) && !ring.contains({p.x(), p.y()})) {
            ring.insert({p.x(), p.y()});
            pending << p;
        }
    };
    // From each edge of the bounds inward, past at most one antialiased pixel.
    const auto inward = [&](QPoint from, QPoint step) {
        QPoint p = from;
        if (!solid(p) && b.contains(p + step))
            p += step;
        int n = 0;
        for (; solid(p); p += step, ++n)
            reach(p);
        return n;
    };
    const int midX = b.center().x(), midY = b.center().y();
    mark.widths[0] = inward({b.left(), midY}, {1, 0});
    mark.widths[1] = inward({b.right(), midY}, {-1, 0});
    mark.widths[2] = inward({midX, b.top()}, {0, 1});
    mark.widths[3] = inward({midX, b.bottom()}, {0, -1});
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            reach(p + step);
    }
    for (const auto &[x, y] : ring)
        mark.leastAgainstReplaced =
            std::min(mark.leastAgainstReplaced,
                     contrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))));
    const QRect outside = b.adjusted(-1, -1, 1, 1) & QRect(QPoint(), after.size());
    for (int y = outside.top(); y <= outside.bottom(); ++y)
        for (int x = outside.left(); x <= outside.right(); ++x)
            if (!b.contains(x, y))
                mark.leastAgainstAround = std::min(
                    mark.leastAgainstAround, contrastRatio(mark.colour, QColor(after.pixel(x, y))));
    return mark;
}

// "what #ink on #ground: ratio:1", for failures and the log.
QByteArray figures(const char *what, const qorvel::InkOnGround &drawn)
{
    return u"%1 %2 on %3: %4:1"_s
        .arg(QLatin1StringView(what), drawn.ink.name(), drawn.ground.name())
        .arg(drawn.ratio, 0, 'f', 2)
        .toUtf8();
}

QStyle::SubElement indicatorOf(const QAbstractButton *button)
{
    return qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonIndicator
                                                      : QStyle::SE_CheckBoxIndicator;
}

// Where an option button or check box draws its indicator and its caption, in its own
// coordinates: the caption as laid out in the contents, cut at the button's edge as drawn.
QRect indicatorAndCaption(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle *style = button->style();
    const QStyle::SubElement contents = qobject_cast<const QRadioButton *>(button)
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_CheckBoxContents;
    const QRect caption = style->itemTextRect(
        button->fontMetrics(), style->subElementRect(contents, &option, button),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, true, button->text());
    return (style->subElementRect(indicatorOf(button), &option, button) | caption) & button->rect();
}

void saveForInspection(const QImage &image, const QString &name)
{
    if (const QByteArray dir = qgetenv("QORVEL_CONTRAST_SHOTS"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + u'/' + name + u".png"_s);
}

} // namespace

class TestContrast : public WindowTest
{
    Q_OBJECT

    // Tab until `target` has the focus, as a keyboard user gets there.
    bool tabTo(QWidget *target)
    {
        for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

private slots:
    void focusRingsStandOut_data();
    void focusRingsStandOut();
    void selectedTextReads();
    void activeMenuItemReads();
    void uncheckedIndicatorsShow_data();
    void uncheckedIndicatorsShow();
};

void TestContrast::focusRingsStandOut_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("roundCaption"); // the ring lies outside, round indicator and caption
    QTest::newRow("operand box in Vantoric 2") << u"Text2_0"_s << false;
    QTest::newRow("operand box in Vantoric 1") << u"Text1_3"_s << false;
    QTest::newRow("link box") << u"txtInternetURL"_s << false;
    QTest::newRow("option") << u"Option1_0"_s << true;
    QTest::newRow("check box") << u"Check1"_s << true;
    QTest::newRow("button in Vantoric 2") << u"Command4"_s << false;
    QTest::newRow("Multiply") << u"Command1"_s << false;
}

// Focused, a control gains a ring at least two device pixels wide on every side, in a colour
// with 3:1 against what it covers and against what lies round it. An option button's or check
// box's caption fills its rectangle: the ring goes round both the indicator and the caption,
// covering neither.
void TestContrast::focusRingsStandOut()
{
    QFETCH(QString, control);
    QFETCH(bool, roundCaption);
    QWidget *target = w.find(control);
    QVERIFY(target);
    // Focus on another control, away from the target, then on the target.
    QVERIFY(tabTo(w.find(control == u"Command1"_s ? u"Command3"_s : u"Command1"_s)));
    QTest::qWait(20);
    const QImage before = screenshot(w.form.get());
    QVERIFY(tabTo(target));
    QTest::qWait(20);
    const QImage after = screenshot(w.form.get());
    saveForInspection(after, u"focus-"_s + control);

    // Room round the control for a ring outside it; no other control is this near.
    constexpr int Outside = 4;
    const QRect area = roundCaption ? target->rect().adjusted(-Outside, -Outside, Outside, Outside)
                                    : target->rect();
    const FocusMark mark = focusMark(before, after, devicePixels(target, area));
    QVERIFY2(!mark.bounds.isEmpty(), "nothing shows the focus");
    for (int width : mark.widths)
        QVERIFY2(width >= MinimumRingWidth,
                 qPrintable(u"ring widths %1 %2 %3 %4"_s.arg(mark.widths[0])
                                .arg(mark.widths[1])
                                .arg(mark.widths[2])
                                .arg(mark.widths[3])));
    if (roundCaption) {
        const QRect enclosed =
            devicePixels(target, indicatorAndCaption(qobject_cast<QAbstractButton *>(target)));
        const QRect hole =
            mark.bounds.adjusted(mark.widths[0], mark.widths[2], -mark.widths[1], -mark.widths[3]);
        QVERIFY2(hole.contains(enclosed),
                 qPrintable(u"ring inside %1,%2 %3x%4 does not enclose %5,%6 %7x%8"_s.arg(hole.x())
                                .arg(hole.y())
                                .arg(hole.width())
                                .arg(hole.height())
                                .arg(enclosed.x())
                                .arg(enclosed.y())
                                .arg(enclosed.width())
                                .arg(enclosed.height())));
    }
    QVERIFY2(mark.leastAgainstReplaced >= NonTextContrast,
             qPrintable(u"%1 against what it covers"_s.arg(mark.leastAgainstReplaced)));
    QVERIFY2(mark.leastAgainstAround >= NonTextContrast,
             qPrintable(u"%1 against what is round it"_s.arg(mark.leastAgainstAround)));
    qInfo("%s: ring %s, %d %d %d %d device pixels, %.2f:1 against what it covers, %.2f:1 "
          "against its surroundings",
          qPrintable(control), qPrintable(mark.colour.name()), mark.widths[0], mark.widths[1],
          mark.widths[2], mark.widths[3], mark.leastAgainstReplaced, mark.leastAgainstAround);
}

// Tab into an operand box selects its text; the selection reads at 4.5:1.
void TestContrast::selectedTextReads()
{
    w.type(w.box("Text1", 0), u"88888888"_s);
    QVERIFY(tabTo(w.find(u"Command1"_s)));
    QVERIFY(tabTo(w.box("Text1", 0)));
    QTRY_VERIFY(w.box("Text1", 0)->hasSelectedText()); // once the focus is reported
    QTest::qWait(20);
    const QImage shot = screenshot(w.form.get());
    QLineEdit *box = w.box("Text1", 0);
    const QRect inside = devicePixels(box, box->rect().adjusted(4, 4, -4, -4));
    const qorvel::InkOnGround selection = qorvel::inkOnGround(shot, inside);
    QVERIFY2(selection.ratio >= TextContrast, figures("selected text", selection));
    qInfo("%s", figures("selected text", selection).constData());
}

// The product menu, opened from the keyboard, shows its first entry highlighted; it reads at
// 4.5:1 whatever colours the desktop gives menus.
void TestContrast::activeMenuItemReads()
{
    QWidget *button = w.find(u"Command2"_s);
    QVERIFY(tabTo(button));
    QTest::keySequence(w.form->windowHandle(), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // On X11 the first entry becomes active once the window's activation is reported.
    QTRY_VERIFY(menu->activeAction());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(20);
    const QImage shot = screenshot(menu);
    saveForInspection(shot, u"menu"_s);
    const qorvel::InkOnGround item =
        qorvel::inkOnGround(shot, devicePixels(menu, menu->actionGeometry(menu->activeAction())));
    menu->close();
    QVERIFY2(item.ratio >= TextContrast, figures("active menu item", item));
    qInfo("%s", figures("active menu item", item).constData());
}

void TestContrast::uncheckedIndicatorsShow_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("option") << u"Option1_1"_s;
    QTest::newRow("check box") << u"Check1"_s;
}

// The outline of an unchecked circle or box has 3:1 against the white inside it.
void TestContrast::uncheckedIndicatorsShow()
{
    QFETCH(QString, control);
    auto *button = w.find<QAbstractButton>(control);
    if (button->isChecked())
        w.click(control);
    QVERIFY(!button->isChecked());
    QVERIFY(tabTo(w.find(u"Command2"_s))); // the focus elsewhere
    QTest::qWait(20);
    const QImage shot = screenshot(w.form.get());
    saveForInspection(shot, u"unchecked-"_s + control);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect area =
        devicePixels(button, button->style()->subElementRect(indicatorOf(button), &option, button));
    const qorvel::InkOnGround outline = qorvel::inkOnGround(shot, area);
    const QByteArray what = control.toUtf8() + " outline";
    QVERIFY2(outline.ratio >= NonTextContrast, figures(what, outline));
    qInfo("%s", figures(what, outline).constData());
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
