// Saves the window in the Numeric and the Alphabetic mode, each after a Multiply, as PNGs in
// the folder given as the first argument. Run with QT_QPA_PLATFORM=offscreen.
#include "AppIdentity.h"
#include "Appearance.h"
#include "DesktopServices.h"
#include "Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Replaces a box's text by real key events, so whatever the form does on typing happens here too;
// `name` must be that of a QLineEdit inside the form, because the pointer is dereferenced at once.
void typeInto(qorvel::Form1 &form, const char *name, const QString &text)
{
    auto *box = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    // Without the selection the keys would be inserted beside the text already there.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Looking up a QAbstractButton lets one helper press both push buttons and radio buttons, such as
// Command1 and Option1_1.
void click(qorvel::Form1 &form, const char *name)
{
    QTest::mouseClick(form.findChild<QAbstractButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qorvel::applyApplicationIdentity();
    qorvel::applyAppearance();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    qorvel::DesktopServices services;
    qorvel::Form1 form(services);
    form.show();

    const char *first[] = {"Text1_0", "Text1_1", "Text1_2", "Text1_3"};
    const char *second[] = {"Text2_0", "Text2_1", "Text2_2", "Text2_3"};
    const QStringList x{QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("-3"), QStringLiteral("4")};
    const QStringList y{QStringLiteral("5"), QStringLiteral("0.25"), QStringLiteral("7"), QStringLiteral("8")};
    for (int k = 0; k < 4; ++k) {
        typeInto(form, first[k], x[k]);
        typeInto(form, second[k], y[k]);
    }
    click(form, "Command1");
    click(form, "Command5");
    bool ok = form.grab().save(out.filePath(QStringLiteral("window-numeric.png")));

    click(form, "Command5");
    click(form, "Option1_1");
    click(form, "Command1");
    // The save stands left of `&&`, so the second picture is written even when the first failed,
    // and either failure gives exit status 1.
    ok = form.grab().save(out.filePath(QStringLiteral("window-alphabetic.png"))) && ok;
    return ok ? 0 : 1;
}
