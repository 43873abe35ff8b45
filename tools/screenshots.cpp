// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the real window for the README and for the look checks.
//   qorvel-screenshots DIR         the window in the Numeric and the Alphabetic mode, each after
//                                  a Multiply (window-numeric.png, window-alphabetic.png)
//   qorvel-screenshots --look DIR  the window with the notice shown (look-window.png), and the
//                                  "Invalid entry" box (look-message.png, and its font and text
//                                  contrast in look-message.txt), for comparing desktop themes
#include "support/InkOnGround.h"
#include "support/StillPictures.h"
#include "platform/DesktopServices.h"
#include "window/Form1.h"
#include "app/Startup.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

void typeInto(qorvel::Form1 &form, const char *name, const QString &text)
{
    auto *box = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    box->selectAll();
    QTest::keyClicks(box, text);
}

void click(qorvel::Form1 &form, const char *name)
{
    QTest::mouseClick(form.findChild<QAbstractButton *>(QString::fromLatin1(name)), Qt::LeftButton);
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
    QTest::qWait(300); // let the window manager settle the window
    bool ok = form.grab().save(out.filePath(u"look-window.png"_s));

    QTimer::singleShot(300, &form, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ok = box && ok;
        if (!box)
            return;
        QFile description(out.filePath(u"look-message.txt"_s));
        ok = description.open(QIODevice::WriteOnly) && ok;
        description.write(describe(box).toUtf8());
        ok = box->grab().save(out.filePath(u"look-message.png"_s)) && ok;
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
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    return (look ? saveLook(form, out) : saveModes(form, out)) ? 0 : 1;
}
