// The window's description as drawn: a fresh rendering, under pinned fonts, must equal the
// reference picture pixel for pixel, so any change to a colour, a position or size, a font or
// its weight in the table shows. After a deliberate change of the look, write a new reference
// with QORVEL_UPDATE_REFERENCE=1 and look at it before committing it.
#include "WindowFixture.h"

using namespace Qt::StringLiterals;

class TestRendering : public QObject
{
    Q_OBJECT

    WindowFixture w;

private slots:
    void initTestCase() { WindowFixture::setUpApplication(); }
    void init() { QVERIFY(w.open()); }
    void cleanup() { w.form.reset(); }

    void windowMatchesTheReference();
    void controlsMatchTheReference();
};

namespace {

// What the built window holds, control by control, with font sizes that a rendering rounds.
QString describe(const QWidget *form)
{
    QString text;
    QList<const QWidget *> controls{form};
    for (const QWidget *control : form->findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_"))
            controls << control;
    for (const QWidget *control : controls) {
        const QRect g =
            control == form ? control->rect() : control->geometry(); // not where it is centred
        text +=
            u"%1 %2 %3,%4 %5x%6 enabled=%7 visible=%8\n  font %9\n"_s
                .arg(control->objectName(), QLatin1StringView(control->metaObject()->className()))
                .arg(g.x())
                .arg(g.y())
                .arg(g.width())
                .arg(g.height())
                .arg(control->isEnabled())
                .arg(control->isVisibleTo(form))
                .arg(control->font().toString());
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                         QPalette::Text, QPalette::ButtonText}) {
            text += u"  role %1:"_s.arg(int(role));
            for (QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                text += u' ' + control->palette().color(group, role).name();
            text += u'\n';
        }
    }
    return text;
}

bool updating() { return qEnvironmentVariableIsSet("QORVEL_UPDATE_REFERENCE"); }

} // namespace

void TestRendering::windowMatchesTheReference()
{
    QVERIFY(qEnvironmentVariable("FONTCONFIG_FILE").endsWith(u"liberation-only.conf"_s));
    // Every kind of control with text in it: operands, a product in its own font, the notice.
    w.typeOperands({u"1.5"_s, u"2"_s, u"-3"_s, u"4"_s}, {u"5"_s, u"0.25"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    w.click(u"Command5"_s);
    const QImage rendering = w.form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // At twice the scale too, where a font size that rounds to the same pixels at 96 dpi shows.
    const qreal ratio = w.form->devicePixelRatioF();
    QVERIFY(ratio == 1 || ratio == 2);
    const QString name = ratio == 1 ? u"reference/form1.png"_s : u"reference/form1@2x.png"_s;
    const QString reference = QFINDTESTDATA(name);
    if (updating()) {
        QVERIFY(rendering.save(reference.isEmpty() ? name : reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), "no reference picture");
    if (rendering != expected) {
        const QString actual = QDir::current().filePath(u"form1-actual.png"_s);
        rendering.save(actual);
        QFAIL(qPrintable(
            u"the window differs from %1; it is drawn now as %2"_s.arg(reference, actual)));
    }
}

// The same at the level of properties, where a font size shows even when it rounds to the
// same pixels.
void TestRendering::controlsMatchTheReference()
{
    const QString actual = describe(w.form.get());
    const QString reference = QFINDTESTDATA("reference/form1.txt");
    QFile file(reference.isEmpty() ? u"reference/form1.txt"_s : reference);
    if (updating()) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), "no reference description");
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    for (qsizetype i = 0; i < qMax(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.value(i), expected.value(i));
}

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
