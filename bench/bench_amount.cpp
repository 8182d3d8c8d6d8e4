// Reading 1,000,000 amount texts as the entry rules and the conversions read
// them (ReadWholeAmount), next to a floor measured in the same run on the
// same texts: a plain loop that adds up their digits and stops at anything
// else. x_floor is the reading's time against the floor's; the whole
// process's CPU time compares two builds.
//
// The texts are what transfer files and the entry give: plain digits, digits
// in thousands groups, blanks around them, a few full-width digits, and a few
// that are no whole amount.
#include "bench/BenchOnce.h"
#include "platform/AmountText.h"

#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int TextCount = 1'000'000;

QString groupedThousands(qint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

// Text i: of every hundred, 60 plain, 25 grouped, 8 with blanks around, 4
// with full-width digits, 3 that are no whole amount.
QString amountText(int i)
{
    const qint64 value = 1000 + (qint64(i) * 7919) % 50'000'000;
    const int slot = i % 100;
    if (slot < 60)
        return QString::number(value);
    if (slot < 85)
        return groupedThousands(value);
    if (slot < 93)
        return QStringLiteral("  ") + QString::number(value) + QLatin1Char(' ');
    if (slot < 97) {
        QString wide = QString::number(value);
        for (QChar &c : wide)
            c = QChar(char16_t(c.unicode() - u'0' + 0xFF10));
        return wide;
    }
    return slot == 97 ? QString::number(value) + QStringLiteral(".5") : QStringLiteral("12,34");
}

const std::vector<QString> &texts()
{
    static const std::vector<QString> all = [] {
        std::vector<QString> out;
        out.reserve(TextCount);
        for (int i = 0; i < TextCount; ++i)
            out.push_back(amountText(i));
        return out;
    }();
    return all;
}

// The floor: digits added up, anything else ends the text.
qint64 digitLoop(QStringView text)
{
    qint64 value = 0;
    for (QChar c : text) {
        const unsigned d = unsigned(c.unicode()) - u'0';
        if (d > 9)
            break;
        value = value * 10 + d;
    }
    return value;
}

// Each run reads every text both ways, the floor first.
void BM_ReadWholeAmount(benchmark::State &state)
{
    const std::vector<QString> &all = texts();
    double floorMs = 0, readMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qint64 floorSum = 0;
        for (const QString &text : all)
            floorSum += digitLoop(text);
        benchmark::DoNotOptimize(floorSum);
        const qint64 floorNs = timer.nsecsElapsed();
        timer.restart();
        qint64 sum = 0;
        for (const QString &text : all) {
            const qvx::WholeAmount read = qvx::ReadWholeAmount(text);
            sum += read.isWhole() ? read.value : 0;
        }
        benchmark::DoNotOptimize(sum);
        const qint64 readNs = timer.nsecsElapsed();
        state.SetIterationTime(double(readNs) / 1e9);
        floorMs += double(floorNs) / 1e6;
        readMs += double(readNs) / 1e6;
    }
    const double runs = double(state.iterations());
    state.counters["read_ms"] = readMs / runs;
    state.counters["floor_ms"] = floorMs / runs;
    state.counters["x_floor"] = floorMs > 0 ? readMs / floorMs : 0;
    state.SetItemsProcessed(state.iterations() * TextCount);
}
BENCHMARK(BM_ReadWholeAmount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Runs(30));

} // namespace

BENCHMARK_MAIN();
