// SPDX-License-Identifier: GPL-3.0-or-later
// The window's description as drawn: a fresh rendering, under pinned fonts, must equal the
// reference picture pixel for pixel, so any change to a colour, a position or size, a font or
// its weight in the table shows. After a deliberate change of the look, write a new reference
// with QORVEL_UPDATE_REFERENCE=1 and look at it before committing it.
#include "ReferencePicture.h"
#include "WindowFixture.h"

using namespace Qt::StringLiterals;

class TestRendering : public WindowTest
{
    Q_OBJECT

private slots:
    void referenceIsTheOneItsProvenanceRecords();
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

// The reference picture of the scale the test runs at.
QString pictureName(const QWidget *form)
{
    return form->devicePixelRatioF() == 1 ? u"reference/form1.png"_s : u"reference/form1@2x.png"_s;
}

// Before any comparison: where this machine's text drawing differs from the reference's.
QString versionNote(const QString &reference)
{
    const auto provenance = reference_picture::readProvenance(reference);
    if (!provenance)
        return u"no provenance beside %1"_s.arg(reference);
    const QStringList changes = reference_picture::versionChanges(provenance->versions);
    return changes.isEmpty()
               ? QString()
               : u"%1 was drawn under other versions: %2"_s.arg(reference, changes.join(u", "_s));
}

} // namespace

// A reference changed without its provenance, or the other way round, is caught here, so the
// versions recorded are those that drew the picture compared.
void TestRendering::referenceIsTheOneItsProvenanceRecords()
{
    if (updating())
        QSKIP("writing the references");
    const QString reference = QFINDTESTDATA(pictureName(w.form.get()));
    QVERIFY2(!reference.isEmpty(), "no reference picture");
    const auto provenance = reference_picture::readProvenance(reference);
    QVERIFY2(provenance, qPrintable(u"no %1"_s.arg(reference_picture::provenanceOf(reference))));
    QVERIFY2(provenance->checksum == reference_picture::checksum(reference),
             qPrintable(u"%1 is not the picture its provenance describes: redraw it with "
                        "QORVEL_UPDATE_REFERENCE=1"_s.arg(reference)));
    QVERIFY2(provenance->versions.size() == 4, "the provenance names four versions");
    if (const QString note = versionNote(reference); !note.isEmpty())
        qWarning("%s", qPrintable(note));
}

void TestRendering::windowMatchesTheReference()
{
    QVERIFY(qEnvironmentVariable("FONTCONFIG_FILE").endsWith(u"liberation-only.conf"_s));
    // Every kind of control with text in it: operands, a product in its own font, the notice.
    w.typeOperands({u"1.5"_s, u"2"_s, u"-3"_s, u"4"_s}, {u"5"_s, u"0.25"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    w.click(u"Command5"_s);
    // The build number moves with every commit: the picture holds zeros in its place, as many
    // digits (all of one width) as this build's.
    auto *notice = w.find<QLabel>(u"Label2"_s);
    const QString version = QCoreApplication::applicationVersion();
    QVERIFY(notice->text().endsWith(version));
    const qsizetype digits = version.size() - version.lastIndexOf(u'.') - 1;
    notice->setText(notice->text().chopped(digits) + QString(digits, u'0'));
    const QImage rendering = w.form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // At twice the scale too, where a font size that rounds to the same pixels at 96 dpi shows.
    const qreal ratio = w.form->devicePixelRatioF();
    QVERIFY(ratio == 1 || ratio == 2);
    const QString name = pictureName(w.form.get());
    const QString reference = QFINDTESTDATA(name);
    if (updating()) {
        QVERIFY(
            reference_picture::writeReference(rendering, reference.isEmpty() ? name : reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), "no reference picture");
    if (rendering != expected) {
        const QString note = versionNote(reference);
        const QString kept = reference_picture::keepForLooking(
            expected, rendering, QFileInfo(reference).completeBaseName(), QDir::current());
        QFAIL(qPrintable(u"the window differs from %1%2; see %3"_s.arg(
            reference, note.isEmpty() ? QString() : u" (%1)"_s.arg(note), kept)));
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
