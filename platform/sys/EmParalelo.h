#pragma once
// Work of many independent items shared among the processors: the items
// [0, n) handed out in blocks, bloco(inicio, fim) called once for each block
// [inicio, fim), from some thread, so that each item is done exactly once. The
// call returns when every block is done. A small amount of work runs on the
// calling thread alone, as one block, as does everything when the machine has
// one processor. A block must touch only what its items own and what no item
// changes (what a block needs for itself, it makes); an exception thrown by a
// block is thrown again here once the others are done (blocks not yet begun
// are left).
#include <functional>

namespace EmParalelo {

// Below this many items the work stays on the calling thread.
inline constexpr int kMinimoItens = 64;

void executa(int n, const std::function<void(int inicio, int fim)> &bloco);

// The threads executa() uses for n items (1: the calling thread alone).
int fios(int n);

// While one lives, every executa() of the program runs on its calling thread
// alone: what the work gives shared among threads can be compared with what
// it gives in one.
class Sozinho {
public:
  Sozinho();
  ~Sozinho();
  Sozinho(const Sozinho &) = delete;
  Sozinho &operator=(const Sozinho &) = delete;
};

} // namespace EmParalelo
