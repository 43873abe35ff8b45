// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: a click on "Multiply" with a 1,000,000-character symbol in the Alphabetic
// mode, measured from the click to the product boxes being written; and the painting of an
// operand box not being edited that holds a 1 MiB text.
#include "platform/AppIdentity.h"
#include "style/Appearance.h"
#include "window/Form1Description.h"
#include "platform/DesktopServices.h"
#include "window/Form1.h"

#include <QApplication>
#include <QImage>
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

// One repaint of an operand box that is not being edited, holding 1 MiB of text (524,288
// UTF-16 units) with one Arabic letter: first, in the middle, or none.
void idleBoxPaint(benchmark::State &state)
{
    qorvel::DesktopServices services;
    qorvel::Form1 form(services);
    form.show();
    QString text(512 * 1024, u'7');
    if (state.range(0) >= 0)
        text[state.range(0) * (text.size() - 1) / 2] = u'\u0627';
    auto *box = form.findChild<QLineEdit *>(QStringLiteral("Text1_0"));
    box->setText(text);
    form.findChild<QLineEdit *>(QStringLiteral("Text1_1"))->setFocus();
    QImage image(box->size(), QImage::Format_RGB32);
    for (auto _ : state)
        box->render(&image);
}

} // namespace

BENCHMARK(alphabeticMillionCharacterSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(idleBoxPaint)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
