#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("velmora-cli 1.0");
    return 0;
  }
  std::puts("usage: velmora-cli [--home DIR] [--sim FILE] [--trace FILE] COMMAND [ARGS...]");
  return argc > 1 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
}
