// Placeholder until the data-pack generator lands.
#include <cstdio>

int main(int, char**) {
  std::fprintf(stderr, "mkdata: the data-pack generator is not built yet\n");
  return 1;
}
