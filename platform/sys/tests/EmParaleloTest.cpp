// Work shared among threads: every item done exactly once whatever the
// number of items, a small amount and a run under Sozinho kept on the calling
// thread, and a block's exception thrown again to the caller.
#include "platform/sys/EmParalelo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Execucao {
  std::vector<int> vezes;
  std::set<std::thread::id> fios;
};

Execucao corre(int n) {
  Execucao e;
  e.vezes.assign(size_t(n), 0);
  std::mutex m;
  EmParalelo::executa(n, [&](int inicio, int fim) {
    const std::lock_guard<std::mutex> l(m);
    EXPECT_LT(inicio, fim);
    for (int i = inicio; i < fim; ++i)
      ++e.vezes[size_t(i)];
    e.fios.insert(std::this_thread::get_id());
  });
  return e;
}

} // namespace

TEST(EmParalelo, EveryItemOnceWhateverTheirNumber) {
  for (int n : {0, 1, EmParalelo::kMinimoItens - 1, EmParalelo::kMinimoItens, 65, 1000, 4099}) {
    const Execucao e = corre(n);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(e.vezes[size_t(i)], 1) << "item " << i << " de " << n;
    EXPECT_LE(int(e.fios.size()), EmParalelo::fios(n)) << n;
  }
}

TEST(EmParalelo, FewItemsAndSozinhoStayOnTheCallingThread) {
  EXPECT_EQ(EmParalelo::fios(EmParalelo::kMinimoItens - 1), 1);
  Execucao e = corre(EmParalelo::kMinimoItens - 1);
  ASSERT_EQ(e.fios.size(), 1u);
  EXPECT_EQ(*e.fios.begin(), std::this_thread::get_id());
  {
    const EmParalelo::Sozinho s;
    EXPECT_EQ(EmParalelo::fios(5000), 1);
    e = corre(5000);
    ASSERT_EQ(e.fios.size(), 1u);
    EXPECT_EQ(*e.fios.begin(), std::this_thread::get_id());
  }
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(EmParalelo::fios(5000), 1);
  }
}

TEST(EmParalelo, AnItemsExceptionReachesTheCaller) {
  std::atomic<int> feitos{0};
  EXPECT_THROW(EmParalelo::executa(2000,
                                   [&](int inicio, int fim) {
                                     for (int i = inicio; i < fim; ++i) {
                                       if (i == 700)
                                         throw std::runtime_error("item 700");
                                       ++feitos;
                                     }
                                   }),
               std::runtime_error);
  EXPECT_LT(feitos.load(), 2000);
}
