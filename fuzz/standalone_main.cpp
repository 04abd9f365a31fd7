// Runs a fuzz target without libFuzzer: on each file named on the command line,
// or on a fixed series of generated inputs built from the characters that
// matter to SQL text (quotes, placeholders, comment marks, line ends).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream f(argv[i], std::ios::binary);
      const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(s.data()), s.size());
    }
    return 0;
  }
  static const char alphabet[] = "?\?''\"\"--//**\n\\ aZ9$,()\xc3\xa1\x01";
  std::mt19937 gen(20241231);
  std::uniform_int_distribution<int> len(0, 64);
  std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
  std::string s;
  for (int n = 0; n < 100000; ++n) {
    s.clear();
    for (int k = len(gen); k > 0; --k)
      s += alphabet[pick(gen)];
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(s.data()), s.size());
  }
  std::puts("fuzz_sql_placeholders: 100000 inputs");
  return 0;
}
