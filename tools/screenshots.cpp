// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the real window for the README and for the look checks.
//   qorvel-screenshots DIR         the window in the Numeric and the Alphabetic mode, each after
//                                  a Multiply (window-numeric.png, window-alphabetic.png)
//   qorvel-screenshots --look DIR  the window with the notice shown (look-window.png), and the
//                                  "Invalid entry" box (look-message.png, and its font and text
//                                  contrast in look-message.txt), for comparing desktop themes
#include "pictures/InkOnGround.h"
#include "pictures/StillPictures.h"
#include "platform/DesktopServices.h"
#include "window/Form1.h"
#include "app/Startup.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// However long a loaded machine takes, far less than this: the scripts' wait bound.
const int BoundSeconds = qEnvironmentVariableIsSet("QORVEL_WAIT_BOUND")
                             ? qEnvironmentVariableIntValue("QORVEL_WAIT_BOUND")
                             : 300;

// Runs the event loop until `done` holds; false, saying what was awaited, once the bound passes.
bool waitFor(const char *what, const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(BoundSeconds * 1000);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "qorvel-screenshots: %s: not within %d s\n", what, BoundSeconds);
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The widget's picture once the events it was sent have been handled: two in a row alike.
QImage settledPicture(QWidget *widget)
{
    QImage before = widget->grab().toImage();
    QImage now;
    waitFor("the picture to stop changing", [&] {
        now = std::exchange(before, widget->grab().toImage());
        return now == before;
    });
    return before;
}

void typeInto(qorvel::Form1 &form, const char *name, const QString &text)
{
    auto *box = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    box->selectAll();
    box->insert(text); // as typing replaces a selection
}

// As a click does: the focus first, where the control takes it from the mouse.
void click(qorvel::Form1 &form, const char *name)
{
    auto *button = form.findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    button->click();
}

bool saveModes(qorvel::Form1 &form, const QDir &out)
{
    const char *first[] = {"Text1_0", "Text1_1", "Text1_2", "Text1_3"};
    const char *second[] = {"Text2_0", "Text2_1", "Text2_2", "Text2_3"};
    const QStringList x{u"1.5"_s, u"2"_s, u"-3"_s, u"4"_s};
    const QStringList y{u"5"_s, u"0.25"_s, u"7"_s, u"8"_s};
    for (int k = 0; k < 4; ++k) {
        typeInto(form, first[k], x[k]);
        typeInto(form, second[k], y[k]);
    }
    click(form, "Command1");
    click(form, "Command5");
    bool ok = form.grab().save(out.filePath(u"window-numeric.png"_s));

    click(form, "Command5");
    click(form, "Option1_1");
    click(form, "Command1");
    return form.grab().save(out.filePath(u"window-alphabetic.png"_s)) && ok;
}

// What a user sees of the box: its text's font and size, and the contrast of its text against
// its background, measured on the box as drawn.
QString describe(QMessageBox *box)
{
    const QFontInfo font(box->font()); // the face and pixel size in use
    const QImage image = box->grab().toImage();
    const double contrast = qorvel::inkOnGround(image, image.rect()).ratio;
    return u"font-family %1\nfont-points %2\nfont-pixels %3\ntext-contrast %4\nsize %5 %6\n"_s
        .arg(font.family())
        .arg(box->font().pointSizeF())
        .arg(font.pixelSize())
        .arg(contrast, 0, 'f', 2)
        .arg(box->width())
        .arg(box->height());
}

bool saveLook(qorvel::Form1 &form, const QDir &out)
{
    click(form, "Command5");
    bool ok = settledPicture(&form).save(out.filePath(u"look-window.png"_s));

    // Inside the box's own event loop: once it is on the screen, described and taken.
    QTimer::singleShot(0, &form, [&] {
        QMessageBox *box = nullptr;
        ok = waitFor("the message box to show",
                     [&] {
                         box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                         return box && box->windowHandle() && box->windowHandle()->isExposed();
                     })
             && ok;
        if (!box)
            return;
        const QImage picture = settledPicture(box);
        QFile description(out.filePath(u"look-message.txt"_s));
        ok = description.open(QIODevice::WriteOnly) && ok;
        description.write(describe(box).toUtf8());
        ok = picture.save(out.filePath(u"look-message.png"_s)) && ok;
        box->accept();
    });
    qorvel::DesktopServices().showMessage(&form, u"Invalid entry"_s, u"Error"_s);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool look = argc > 2 && QByteArray(argv[1]) == "--look";
    const QDir out(QString::fromLocal8Bit(argc > 1 ? argv[look ? 2 : 1] : "."));
    const auto application = qorvel::startApplication(argc, argv);
    holdPicturesStill(); // the look checks compare these pictures byte for byte

    qorvel::DesktopServices services;
    qorvel::Form1 form(services);
    form.show();
    if (!waitFor("the window to show", [&] { return form.windowHandle()->isExposed(); }))
        return 1;
    return (look ? saveLook(form, out) : saveModes(form, out)) ? 0 : 1;
}
