#include "EmParalelo.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace EmParalelo {

namespace {
// Items are taken in blocks: few enough hand-overs, and the last blocks even
// out threads that ran slower.
constexpr int kBloco = 16;
constexpr int kMaximoFios = 8;
std::atomic<int> sozinhos{0};
} // namespace

Sozinho::Sozinho() {
  sozinhos.fetch_add(1);
}
Sozinho::~Sozinho() {
  sozinhos.fetch_sub(1);
}

int fios(int n) {
  if (n < kMinimoItens || sozinhos.load() > 0)
    return 1;
  // Each thread gets a few blocks at least.
  const int processadores = int(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(std::min(processadores, n / (2 * kBloco)), 1, kMaximoFios);
}

void executa(int n, const std::function<void(int inicio, int fim)> &bloco) {
  const int k = fios(n);
  if (k <= 1) {
    if (n > 0)
      bloco(0, n);
    return;
  }
  std::atomic<int> proximo{0};
  std::exception_ptr falha;
  std::mutex guarda;
  auto trabalha = [&] {
    try {
      for (;;) {
        const int inicio = proximo.fetch_add(kBloco);
        if (inicio >= n)
          return;
        bloco(inicio, std::min(n, inicio + kBloco));
      }
    } catch (...) {
      const std::lock_guard<std::mutex> l(guarda);
      if (!falha)
        falha = std::current_exception();
      proximo.store(n);
    }
  };
  std::vector<std::thread> outros;
  outros.reserve(size_t(k - 1));
  for (int t = 1; t < k; ++t)
    outros.emplace_back(trabalha);
  trabalha();
  for (std::thread &t : outros)
    t.join();
  if (falha)
    std::rethrow_exception(falha);
}

} // namespace EmParalelo
