// SPDX-License-Identifier: GPL-3.0-or-later
// The form run time on a small made-up table: what the table says is what the widgets get.
#include "pictures/CaptionInk.h"
#include "style/Appearance.h"
#include "form/FormBuilder.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace qorvel;

namespace {

using K = ControlKind;
constexpr FontSpec Plain{u"MS Sans Serif", 8.25};
constexpr FontSpec Heavy{u"Arial", 12, true, true};
constexpr Colour Teal = bgr(0x00808000); // 0x00BBGGRR: blue 0x80, green 0x80, red 0
constexpr Colour Rose = bgr(0x008080FF);

constexpr WindowSpec Window{.name = "Probe",
                            .caption = u"Probe window",
                            .clientWidth = 4500,
                            .clientHeight = 3000,
                            .background = bgr(0x00FFFFFF),
                            .font = Plain};

// Created in one order, tabbed in another; "Squeezed" is too narrow for its caption.
// clang-format off
constexpr ControlSpec Controls[] = {
    {.name = "Box",      .kind = K::Frame,         .container = nullptr, .caption = u"Frame",    .at = {150, 150, 3000, 2400}, .tabIndex = 0, .background = Teal,            .text = WindowText,      .font = nullptr},
    {.name = "Name",     .kind = K::Label,         .container = "Box",   .caption = u"Name",     .at = {150, 300, 900, 450},   .tabIndex = 4, .background = Rose,            .text = bgr(0x000000C0), .font = &Heavy,  .enabled = false},
    {.name = "Entry",    .kind = K::TextBox,       .container = "Box",   .caption = u"42",       .at = {150, 900, 900, 315},   .tabIndex = 3, .background = bgr(0x0000FFFF), .text = MenuText,        .font = nullptr, .accessibleName = u"The entry"},
    {.name = "Squeezed", .kind = K::CommandButton, .container = "Box",   .caption = u"Too long", .at = {150, 1350, 600, 315},  .tabIndex = 1, .background = DefaultColour,   .text = DefaultColour,   .font = nullptr},
    {.name = "Choice",   .kind = K::OptionButton,  .container = "Box",   .caption = u"Yes",      .at = {150, 1800, 900, 300},  .tabIndex = 2, .background = Rose,            .text = DefaultColour,   .font = nullptr, .options = Checked},
    {.name = "Hidden",   .kind = K::CheckBox,      .container = nullptr, .caption = u"Off",      .at = {3300, 150, 900, 300},  .tabIndex = 5, .background = DefaultColour,   .text = DefaultColour,   .font = nullptr, .visible = false},
};
// clang-format on

// A row whose container comes only after it: the builder cannot know it yet.
constexpr ControlSpec Misplaced[] = {
    {.name = "Early", .kind = K::Label, .container = "Late", .caption = u"Early"},
    {.name = "Late", .kind = K::Frame, .caption = u"Late"},
};
constexpr char BuildMisplaced[] = "--build-misplaced";

} // namespace

class TestFormBuilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> form;
    QHash<QString, QWidget *> byName;

private slots:
    void initTestCase() { applyAppearance(); }
    void init()
    {
        form = std::make_unique<QWidget>();
        byName = buildForm(form.get(), Window, Controls);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void windowSettings();
    void twipsBecomePixels();
    void coloursHoldInEveryPaletteGroup_data();
    void coloursHoldInEveryPaletteGroup();
    void fonts();
    void tabOrderFollowsTheTable();
    void startStates();
    void aClippedCaptionGetsASmallerFont();
    void anUnknownContainerStopsTheProgram();
};

void TestFormBuilder::windowSettings()
{
    QCOMPARE(form->objectName(), u"Probe"_s);
    QCOMPARE(form->windowTitle(), u"Probe window"_s);
    QCOMPARE(form->size(), QSize(300, 200));
    QCOMPARE(form->minimumSize(), form->maximumSize()); // fixed
    QCOMPARE(byName.size(), 6);
}

void TestFormBuilder::twipsBecomePixels()
{
    QCOMPARE(byName[u"Box"_s]->geometry(), QRect(10, 10, 200, 160));
    // Inside a frame, from the frame's outer corner.
    QCOMPARE(byName[u"Name"_s]->parentWidget(), byName[u"Box"_s]);
    QCOMPARE(byName[u"Name"_s]->geometry(), QRect(10, 20, 60, 30));
    QCOMPARE(byName[u"Entry"_s]->geometry(), QRect(10, 60, 60, 21));
    QCOMPARE(byName[u"Hidden"_s]->parentWidget(), form.get());
}

void TestFormBuilder::coloursHoldInEveryPaletteGroup_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::newRow("active") << QPalette::Active;
    QTest::newRow("inactive") << QPalette::Inactive;
    QTest::newRow("disabled") << QPalette::Disabled;
}

void TestFormBuilder::coloursHoldInEveryPaletteGroup()
{
    QFETCH(QPalette::ColorGroup, group);
    const auto colour = [&](const char *name, QPalette::ColorRole role) {
        return byName[QString::fromLatin1(name)]->palette().color(group, role);
    };
    QCOMPARE(colour("Box", QPalette::Window), QColor(0x00, 0x80, 0x80));
    QCOMPARE(colour("Box", QPalette::WindowText),
             QApplication::palette().color(QPalette::Active, QPalette::WindowText));
    // The label is disabled, yet keeps its colours.
    QCOMPARE(colour("Name", QPalette::Window), QColor(0xFF, 0x80, 0x80));
    QCOMPARE(colour("Name", QPalette::WindowText), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(colour("Entry", QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(colour("Entry", QPalette::Text),
             QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    QCOMPARE(colour("Choice", QPalette::Window), QColor(0xFF, 0x80, 0x80));
    QCOMPARE(form->palette().color(group, QPalette::Window), QColor(Qt::white));
}

void TestFormBuilder::fonts()
{
    const QFont window = form->font();
    // The face itself where it is installed, else the free face mapped onto it: the face asked
    // for is the face drawn with, with no lookup that fails first.
    QCOMPARE(QFontInfo(window).family(), window.family());
    QVERIFY(
        window.family() == u"MS Sans Serif"_s
        || QFont::substitutes(u"MS Sans Serif"_s).contains(window.family(), Qt::CaseInsensitive));
    QCOMPARE(window.pointSizeF(), 8.25);
    const QFont heavy = byName[u"Name"_s]->font();
    QCOMPARE(QFontInfo(heavy).family(), heavy.family());
    QCOMPARE(heavy.pointSizeF(), 12.0);
    QVERIFY(heavy.bold());
    QVERIFY(heavy.underline());
    QCOMPARE(byName[u"Entry"_s]->font(), window); // no font of its own: the window's
}

// Tab goes by the table's tab index, not by the order the controls were created in.
void TestFormBuilder::tabOrderFollowsTheTable()
{
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    byName[u"Squeezed"_s]->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{u"Squeezed"_s, u"Choice"_s, u"Entry"_s, u"Squeezed"_s}));
}

void TestFormBuilder::startStates()
{
    QVERIFY(qobject_cast<QRadioButton *>(byName[u"Choice"_s])->isChecked());
    QVERIFY(!byName[u"Name"_s]->isEnabled());
    QVERIFY(!byName[u"Hidden"_s]->isVisible());
    QCOMPARE(byName[u"Entry"_s]->accessibleName(), u"The entry"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(byName[u"Entry"_s])->maxLength(),
             std::numeric_limits<int>::max());
}

// The checker itself first: the same caption on a plain button of the same size is cut off.
void TestFormBuilder::aClippedCaptionGetsASmallerFont()
{
    auto *squeezed = byName[u"Squeezed"_s];
    QPushButton plain(caption_ink::captionOf(squeezed), byName[u"Box"_s]);
    plain.setGeometry(squeezed->geometry().translated(0, 30));
    plain.show();
    QVERIFY(!caption_ink::showsWhole(&plain));

    QVERIFY(squeezed->font().pointSizeF() < form->font().pointSizeF());
    QVERIFY(caption_ink::showsWhole(squeezed));
}

// The table is fixed at build time: a container that no row above creates is a fault of the
// program, which stops at once rather than showing the control as a window of its own.
void TestFormBuilder::anUnknownContainerStopsTheProgram()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s); // Windows: not the debugger log
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(BuildMisplaced)});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QByteArray said = child.readAllStandardError();
    QVERIFY2(said.contains("The control Early names the container Late"), said.constData());
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], BuildMisplaced) == 0) {
        QWidget misplaced;
        buildForm(&misplaced, Window, Misplaced);
        return 0; // not reached
    }
    TestFormBuilder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formbuilder.moc"
