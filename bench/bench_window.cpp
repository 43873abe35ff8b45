// Multiply through the real window: a click on "Multiply" with a 1,000,000-character symbol
// in the Alphabetic mode, measured from the click to the product boxes being written.
#include "platform/AppIdentity.h"
#include "style/Appearance.h"
#include "window/Form1Description.h"
#include "platform/DesktopServices.h"
#include "window/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void alphabeticMillionCharacterSymbol(benchmark::State &state)
{
    qorvel::DesktopServices services;
    qorvel::Form1 form(services);
    form.show();
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("Option1_1")), Qt::LeftButton);
    form.findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(QString(1000000, u'x'));
    auto *multiply = form.findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *product = form.findChild<QLineEdit *>(QStringLiteral("Text3_0"));
    for (auto _ : state) {
        QTest::mouseClick(multiply, Qt::LeftButton);
        state.PauseTiming();
        if (product->text().size() != 1000000 + 8)
            state.SkipWithError("the product is not the concatenation");
        product->clear(); // so the next click must write it again
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(alphabeticMillionCharacterSymbol)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qorvel::applyApplicationIdentity();
    qorvel::applyAppearance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
