// Reading large stored texts: a web reply of 40 000 keys (each given twice)
// and a stored definition of 40 000 entries. Both read in one pass: a reader
// that compares each key with those before it takes seconds here.
#include "core/JSON.h"
#include "platform/report/DefinitionContainer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Chaves = 40000;

void BM_RespostaJsonComChavesRepetidas(benchmark::State &state) {
  QString texto = QStringLiteral("{");
  for (int volta = 0; volta < 2; ++volta)
    for (int i = 0; i < Chaves; ++i)
      texto += QStringLiteral("\"k%1\":%2,").arg(i).arg(volta * 100000 + i);
  texto += QStringLiteral("\"fim\":true}");
  for (auto _ : state) {
    const auto d = JSON::LerJSON(texto).comoDicionario();
    benchmark::DoNotOptimize(d->Count());
  }
  state.counters["chaves"] = Chaves;
}
BENCHMARK(BM_RespostaJsonComChavesRepetidas)->Unit(benchmark::kMillisecond);

void BM_DefinicaoComMuitasEntradas(benchmark::State &state) {
  QByteArray bloco = R"({"format":"qv-definition","version":1,"entries":[)";
  for (int i = 1; i <= Chaves; ++i)
    bloco += (i > 1 ? "," : "") + QStringLiteral(R"({"key":"E%1","texts":{"Dimensoes":"%1"}})").arg(i).toLatin1();
  bloco += "]}";
  for (auto _ : state) {
    const auto c = DefinitionContainer::fromBlock(bloco);
    benchmark::DoNotOptimize(c->entries().size());
  }
  state.counters["entradas"] = Chaves;
}
BENCHMARK(BM_DefinicaoComMuitasEntradas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
