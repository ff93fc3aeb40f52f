// SPDX-License-Identifier: MIT
// Prints ICU's charset detector's best match for each file, judged on at
// most its first 1024 bytes: "path<TAB>name" per line, "none" when ICU
// offers no match. Paths come from the arguments or standard input.
#include <unicode/ucsdet.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

void Report(UCharsetDetector* det, const std::string& path) {
  std::vector<char> buf(1024);
  size_t n = 0;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    n = std::fread(buf.data(), 1, buf.size(), f);
    std::fclose(f);
  } else {
    std::printf("%s\terror\n", path.c_str());
    return;
  }
  UErrorCode err = U_ZERO_ERROR;
  ucsdet_setText(det, buf.data(), int32_t(n), &err);
  const UCharsetMatch* m = U_SUCCESS(err) ? ucsdet_detect(det, &err) : nullptr;
  const char* name = m && U_SUCCESS(err) ? ucsdet_getName(m, &err) : nullptr;
  std::printf("%s\t%s\n", path.c_str(), name && U_SUCCESS(err) ? name : "none");
}

}  // namespace

int main(int argc, char** argv) {
  UErrorCode err = U_ZERO_ERROR;
  UCharsetDetector* det = ucsdet_open(&err);
  if (U_FAILURE(err)) return 2;
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Report(det, argv[i]);
  } else {
    for (std::string line; std::getline(std::cin, line);)
      if (!line.empty()) Report(det, line);
  }
  ucsdet_close(det);
  return 0;
}
