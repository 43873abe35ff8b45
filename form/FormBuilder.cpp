// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormBuilder.h"

#include "CaptionFit.h"
#include "Accessibility.h"
#include "style/Appearance.h"
#include "Controls.h"
#include "FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

QIcon iconOf(const IndexedImage &image)
{
    if (!image.pixels)
        return {};
    QImage indexed(image.pixels, image.size, image.size, image.size, QImage::Format_Indexed8);
    QImage coloured = indexed.copy();
    coloured.setColorTable(QList<QRgb>(image.colours.begin(), image.colours.end()));
    return QIcon(QPixmap::fromImage(coloured));
}

QRect pixels(const ControlSpec &spec)
{
    return {spec.at.left / TwipsPerPixel, spec.at.top / TwipsPerPixel,
            spec.at.width / TwipsPerPixel, spec.at.height / TwipsPerPixel};
}

QColor resolve(Colour colour)
{
    const QPalette standard = formPalette();
    switch (colour.source) {
    case Colour::Source::Rgb:
        return QColor::fromRgb(colour.rgb);
    case Colour::Source::MenuText:
        return standard.color(QPalette::Active, QPalette::ButtonText);
    case Colour::Source::WindowText:
        return standard.color(QPalette::Active, QPalette::WindowText);
    case Colour::Source::Default:
        break;
    }
    return {};
}

QWidget *create(const ControlSpec &spec, QWidget *container)
{
    const QString caption = spec.caption.toString();
    switch (spec.kind) {
    case ControlKind::Frame:
        return new QGroupBox(caption, container);
    case ControlKind::Label: {
        auto *label = new QLabel(caption, container);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::TextBox:
        return new TextBox(container); // its text is set with its font
    case ControlKind::DisplayBox:
        return new DisplayBox(container);
    case ControlKind::CommandButton: {
        auto *button = new CommandButton(caption, container);
        button->setAutoDefault(false); // no default button: Enter presses only a focused one
        return button;
    }
    case ControlKind::OptionButton:
        return new QRadioButton(caption, container);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, container);
    case ControlKind::LinkBox: {
        auto *link = new LinkBox(container);
        link->setFrame(false);
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
        link->setAccessibleDescription(
            u"Opens this address in your web browser: click it, or press Enter."_s);
        return link;
    }
    }
    return nullptr;
}

// The control array an element belongs to: "Option1" for "Option1_0".
QString arrayOf(const ControlSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const qsizetype underscore = name.lastIndexOf(u'_');
    return underscore > 0 ? name.left(underscore) : name;
}

// Each array of option buttons in a container gets a borderless, transparent container of its
// own, just as large as the buttons, so that screen readers report them as one group.
QHash<QString, QRect> optionGroupAreas(std::span<const ControlSpec> controls)
{
    QHash<QString, QRect> areas;
    for (const ControlSpec &spec : controls)
        if (spec.kind == ControlKind::OptionButton)
            areas[arrayOf(spec)] |= pixels(spec);
    return areas;
}

bool isTextBox(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::DisplayBox
           || kind == ControlKind::LinkBox;
}

// Colours hold in every state: the labels are disabled yet keep their frame's colour.
void applyColours(QWidget *widget, const ControlSpec &spec)
{
    QPalette palette = widget->palette();
    if (const QColor background = resolve(spec.background); background.isValid()) {
        palette.setColor(isTextBox(spec.kind) ? QPalette::Base : QPalette::Window, background);
        // Buttons fill with the Button colour unless told otherwise.
        if (spec.kind == ControlKind::OptionButton || spec.kind == ControlKind::CheckBox)
            widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    if (const QColor text = resolve(spec.text); text.isValid()) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
    }
    widget->setPalette(palette);
}

// Setting the application's font back to the desktop's stops Qt from following the desktop's
// font by itself; the window, told of a change of theme, takes the desktop's new font.
class DesktopFontFollower final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange)
            QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return QObject::eventFilter(watched, event);
    }
};

void followDesktopFont(QWidget *form) { form->installEventFilter(new DesktopFontFollower(form)); }

} // namespace

QHash<QString, QWidget *> buildForm(QWidget *form, const WindowSpec &window,
                                    std::span<const ControlSpec> controls)
{
    installFormAccessibility();
    markAsFormWindow(form);
    form->setObjectName(QString::fromLatin1(window.name));
    form->setWindowTitle(window.caption.toString());
    form->setWindowIcon(iconOf(window.icon));
    // The window's font and palette are its own: no colour of a desktop theme reaches the
    // window. Message boxes, menus and tooltips are windows of their own and keep the
    // desktop's.
    const QFont windowFont = fontOf(window.font);
    form->setFont(windowFont);
    // A text box lays its text out in the application's font while it is made, before it takes
    // the window's: the application's font is the window's until the window is built, so the
    // desktop's loads only when a message box, menu or tooltip first shows it.
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(windowFont);
    QPalette palette = formPalette();
    palette.setColor(QPalette::Window, resolve(window.background));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFixedSize(window.clientWidth / TwipsPerPixel, window.clientHeight / TwipsPerPixel);

    QHash<QString, QWidget *> byName;
    const QHash<QString, QRect> groupAreas = optionGroupAreas(controls);
    QHash<QString, OptionGroup *> groups;
    std::vector<const ControlSpec *> tabOrder;
    for (const ControlSpec &spec : controls) {
        QWidget *container = form;
        if (spec.container) {
            container = byName.value(QString::fromLatin1(spec.container));
            // Without its container the control would become a window of its own.
            if (!container)
                qFatal("The control %s names the container %s, which no row above it creates",
                       spec.name, spec.container);
        }
        QRect geometry = pixels(spec);
        if (spec.kind == ControlKind::OptionButton) {
            const QString array = arrayOf(spec);
            OptionGroup *&group = groups[array];
            if (!group) {
                group = new OptionGroup(container);
                group->setObjectName(array);
                group->setGeometry(groupAreas.value(array));
            }
            container = group;
            geometry.translate(-group->pos());
        }
        QWidget *widget = create(spec, container);
        widget->setObjectName(QString::fromLatin1(spec.name));
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->setMaxLength(std::numeric_limits<int>::max()); // no text box has a length limit
        widget->setGeometry(geometry);
        if (spec.font)
            widget->setFont(fontOf(*spec.font));
        // A text box lays its text out as soon as it has it: given the text only now, it is
        // laid out once, in its own font.
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->setText(spec.caption.toString());
        applyColours(widget, spec);
        widget->setEnabled(spec.enabled);
        widget->setVisible(spec.visible);
        if (!spec.accessibleName.isEmpty()) // otherwise a screen reader reads the control's text
            widget->setAccessibleName(spec.accessibleName.toString());
        if (!spec.description.isEmpty()) {
            widget->setToolTip(spec.description.toString());
            widget->setAccessibleDescription(spec.description.toString());
        }
        if (spec.options & Checked)
            qobject_cast<QAbstractButton *>(widget)->setChecked(true);
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && (spec.options & CentredWrapped)) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
        }
        fitFontToCaption(widget);
        byName.insert(widget->objectName(), widget);
        tabOrder.push_back(&spec);
    }

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const ControlSpec *a, const ControlSpec *b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(byName.value(QString::fromLatin1(tabOrder[i - 1]->name)),
                             byName.value(QString::fromLatin1(tabOrder[i]->name)));
    QApplication::setFont(desktopFont);
    followDesktopFont(form);
    frameFocusedButtons(form);
    return byName;
}

} // namespace qorvel
