// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers through the window under the user's regional settings, as the system reports them.
// Run by scripts/test-windows under Wine with Windows settings and none of LANG, LC_ALL,
// LC_NUMERIC in the environment; QORVEL_EXPECT_DECIMAL is the decimal symbol those settings have.
#include "WindowFixture.h"

using namespace Qt::StringLiterals;

class TestRegionalSettings : public WindowTest
{
    Q_OBJECT

    QString point;

    QString multiplyFirstComponents(const QString &x0, const QString &y0)
    {
        w.typeOperands({x0, u"0"_s, u"0"_s, u"0"_s}, {y0, u"0"_s, u"0"_s, u"0"_s});
        w.click(u"Command1"_s);
        return w.services.messages.isEmpty() ? w.box("Text3", 0)->text() : u"<Invalid entry>"_s;
    }

private slots:
    void initTestCase()
    {
        point = qEnvironmentVariable("QORVEL_EXPECT_DECIMAL");
        if (point.isEmpty())
            QSKIP("QORVEL_EXPECT_DECIMAL names the decimal symbol of the settings under test");
        for (const char *variable : {"LANG", "LC_ALL", "LC_NUMERIC"})
            QVERIFY2(qEnvironmentVariableIsEmpty(variable), variable);
        WindowFixture::setUpApplication();
    }
    // The window in the regional settings themselves, not the tests' fixed format.
    void init() { QVERIFY(w.open(qorvel::NumberFormat::system())); }

    void readsTheSettingsDecimalSymbol();
    void refusesAnotherDecimalSymbol();
    void writesTheSettingsDecimalSymbol();
};

void TestRegionalSettings::readsTheSettingsDecimalSymbol()
{
    QCOMPARE(multiplyFirstComponents(u"0"_s + point + u"5"_s, u"2"_s), u"1"_s);
}

void TestRegionalSettings::refusesAnotherDecimalSymbol()
{
    const QString other = point == u"."_s ? u","_s : u"."_s;
    QCOMPARE(multiplyFirstComponents(u"0"_s + other + u"5"_s, u"2"_s), u"<Invalid entry>"_s);
}

void TestRegionalSettings::writesTheSettingsDecimalSymbol()
{
    QCOMPARE(multiplyFirstComponents(u"0"_s + point + u"5"_s, u"3"_s), u"1"_s + point + u"5"_s);
}

QTEST_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
