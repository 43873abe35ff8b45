// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductMenus.h"

#include "form/Announcer.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// A component's name as a screen reader should say it: at the punctuation levels most of their
// users choose, "~" is not spoken, and «1~» would sound like «1».
QString spokenName(int k) { return ComponentNames[k].toString().replace(u"~"_s, u" tilde"_s); }

// How long a keyboard menu waits for the window's activation that follows its opening or its
// closing on X11.
constexpr int WindowActivationWait = 300;

// Calls `then` once: when `window` is next activated, or when fire() is called (after a wait).
class WindowActivationWatch final : public QObject
{
public:
    WindowActivationWatch(QWidget *window, QObject *owner, std::function<void()> then)
        : QObject(owner)
        , then(std::move(then))
    {
        window->installEventFilter(this);
    }
    void fire()
    {
        if (then)
            std::exchange(then, nullptr)();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &WindowActivationWatch::fire); // after the bridge's report
        }
        return false;
    }

private:
    std::function<void()> then;
};

} // namespace

ProductMenus::ProductMenus(const Controls &windowControls, const ProductRow &shownRow,
                           const NumberFormat &windowNumbers, Announcer &windowAnnouncer,
                           QClipboard &systemClipboard)
    : QObject(windowControls.window)
    , controls(windowControls)
    , row(shownRow)
    , numbers(windowNumbers)
    , announcer(windowAnnouncer)
    , clipboard(systemClipboard)
{
    offerProductCopies();
    offerKeyboardPaths();
}

// The product boxes are disabled, so they cannot be selected; the product is copied from a
// context menu on its row (a right click on a disabled box reaches its frame) or by Ctrl+Shift+C,
// which no text box uses, so Ctrl+C keeps copying a selection.
void ProductMenus::offerProductCopies()
{
    copyProductAction = new QAction(u"Copy product"_s, controls.window);
    copyProductAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyProductAction->setShortcutContext(Qt::WindowShortcut);
    connect(copyProductAction, &QAction::triggered, this, &ProductMenus::copyProduct);
    controls.window->addAction(copyProductAction);

    controls.productFrame->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controls.productFrame, &QWidget::customContextMenuRequested, this,
            &ProductMenus::showProductMenu);
}

// The product entries of a menu, made for that menu alone: Qt keeps one accessible object per
// action, and one reused in menus deleted on close is not announced in a later one.
void ProductMenus::addProductEntries(QMenu *menu, const std::vector<int> &components)
{
    QAction *all = menu->addAction(u"Copy product"_s);
    all->setShortcut(copyProductAction->shortcut()); // shown in the menu, active only in it
    all->setShortcutContext(Qt::WidgetShortcut);
    connect(all, &QAction::triggered, this, &ProductMenus::copyProduct);
    for (int k : components) {
        // "tilde" spelled out: a screen reader says it at every punctuation level.
        QAction *copyOne = menu->addAction(u"Copy component %1"_s.arg(spokenName(k)));
        copyOne->setData(k);
        connect(copyOne, &QAction::triggered, this, [this, k] { copyComponent(k); });
    }
    // What was typed, multiplied exactly: only while the boxes still hold it. Before the plain
    // copy, which stays last, one Up from the first entry.
    if (row.exactOperands(operandIn(controls.first), operandIn(controls.second), numbers)) {
        QAction *exact = menu->addAction(u"Copy product as exact decimals"_s);
        connect(exact, &QAction::triggered, this, &ProductMenus::copyExactProduct);
    }
    if (row.values()) {
        QAction *plain = menu->addAction(u"Copy product as plain numbers"_s);
        connect(plain, &QAction::triggered, this, &ProductMenus::copyPlainProduct);
    }
}

// The pointer's menu offers the box under it; the keyboard's offers every component.
void ProductMenus::showProductMenu(const QPoint &position)
{
    std::vector<int> under;
    for (int k = 0; k < ComponentCount; ++k)
        if (controls.product[k]->geometry().contains(position))
            under.push_back(k);
    auto *menu = new QMenu(controls.window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addProductEntries(menu, under);
    menu->popup(controls.productFrame->mapToGlobal(position));
}

// Opens `menu` by the focused control with its first usable entry active, so it is spoken at
// once. On X11 the window is reported active again just after a menu opens, and a screen reader
// follows it away from the entry; the entry is made active once that has happened (or after a
// moment, where it does not).
void ProductMenus::popUpFromKeyboard(QMenu *menu)
{
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *anchor = focus && controls.window->isAncestorOf(focus) ? focus : controls.window;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    const auto activateFirst = [menu] {
        if (menu->activeAction())
            return;
        for (QAction *action : menu->actions())
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                return;
            }
    };
    if (QGuiApplication::platformName() != u"xcb"_s) {
        activateFirst();
        return;
    }
    auto *waiting = new WindowActivationWatch(controls.window, menu, activateFirst);
    QTimer::singleShot(WindowActivationWait, waiting, &WindowActivationWatch::fire);

    // Closed with no entry chosen, the window is reported active again and a screen reader
    // stays on the window; the focused control is reported once more after that. A chosen
    // entry's announcement is left to be heard.
    auto chosen = std::make_shared<bool>(false);
    connect(menu, &QMenu::triggered, this, [chosen] { *chosen = true; });
    connect(menu, &QMenu::aboutToHide, this, [this, chosen] {
        auto *closed = new WindowActivationWatch(controls.window, this, [chosen] {
            QWidget *focus = QApplication::focusWidget();
            if (*chosen || !focus)
                return;
            QAccessibleEvent event(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        });
        QTimer::singleShot(WindowActivationWait, closed, &WindowActivationWatch::fire);
    });
}

void ProductMenus::showKeyboardMenu()
{
    auto *menu = new QMenu(controls.window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addProductEntries(menu, {0, 1, 2, 3});
    popUpFromKeyboard(menu);
}

// The Menu key and Shift+F10 open the product menu wherever the focus is. In a text box they
// open its own edit menu, which then carries the product entries too.
void ProductMenus::offerKeyboardPaths()
{
    QWidget *window = controls.window;
    auto *menuShortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    connect(menuShortcut, &QShortcut::activated, this, [this, window] {
        if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            box && window->isAncestorOf(box) && box->isEnabled())
            showEditMenu(box);
        else
            showKeyboardMenu();
    });
    for (QLineEdit *box : controls.editBoxes) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint &position) { showEditMenu(box, position); });
    }
    // The Menu key on a button, an option, … (a right click there opens it at the pointer).
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this,
            [this, window](const QPoint &position) {
                if (QGuiApplication::mouseButtons() == Qt::NoButton) {
                    showKeyboardMenu();
                    return;
                }
                auto *menu = new QMenu(window);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                addProductEntries(menu, {0, 1, 2, 3});
                menu->popup(window->mapToGlobal(position));
            });

    // The product again, for whoever missed its announcement.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), window),
            &QShortcut::activated, this, &ProductMenus::announceProduct);
}

// A text box's own edit menu after the product entries, which come first so the keyboard
// reaches them at once; from the keyboard (no pointer position) the first entry is active.
void ProductMenus::showEditMenu(QLineEdit *box, std::optional<QPoint> position)
{
    QMenu *menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction *> edit = menu->actions();
    for (QAction *action : edit)
        menu->removeAction(action);
    addProductEntries(menu, {0, 1, 2, 3});
    menu->addSeparator();
    menu->addActions(edit);
    if (position && QGuiApplication::mouseButtons() != Qt::NoButton) {
        menu->popup(box->mapToGlobal(*position));
        return;
    }
    popUpFromKeyboard(menu);
}

void ProductMenus::copyProduct()
{
    clipboard.setText(row.copied());
    announcer.announce(u"Product copied"_s);
}

// As qorvel writes the doubles, whatever the locale.
void ProductMenus::copyPlainProduct()
{
    const std::optional<QString> plain = row.copiedAsPlainNumbers();
    if (!plain)
        return;
    clipboard.setText(*plain);
    announcer.announce(u"Product copied as plain numbers"_s);
}

// The operand texts as typed, multiplied in exact decimals, in the same form whatever the locale.
void ProductMenus::copyExactProduct()
{
    const std::optional<QString> exact =
        row.copiedAsExactDecimals(operandIn(controls.first), operandIn(controls.second), numbers);
    if (!exact)
        return;
    clipboard.setText(*exact);
    announcer.announce(u"Product copied as exact decimals"_s);
}

Operand ProductMenus::operandIn(const std::array<QLineEdit *, ComponentCount> &boxes) const
{
    Operand operand;
    for (int k = 0; k < ComponentCount; ++k)
        operand[k] = boxes[k]->text();
    return operand;
}

void ProductMenus::copyComponent(int k)
{
    clipboard.setText(row.text(k));
    announcer.announce(u"Component %1 copied"_s.arg(spokenName(k)));
}

void ProductMenus::announceProduct()
{
    QStringList parts;
    for (int k = 0; k < ComponentCount; ++k) {
        const QString &text = row.text(k);
        parts << u"%1 is %2"_s.arg(spokenName(k), text.isEmpty() ? u"empty"_s : text);
    }
    announcer.announce(u"Product: "_s + parts.join(u", "_s));
}

} // namespace qorvel
