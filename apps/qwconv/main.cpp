// qwconv: names, detects and converts the character codes of text files.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "usage: qwconv --list | --parse NAME\n");
  return 2;
}
