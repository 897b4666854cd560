// A Windows program for the Windows end-to-end tests: holds FILE open
// without sharing it, as an editor or a build may, says "held" on standard
// output, and lets it go once RELEASE exists (or after a minute).
//   hold_file.exe FILE RELEASE
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const HANDLE held = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  for (int waited = 0; waited < 60000 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES; waited += 20)
    Sleep(20);
  CloseHandle(held);
  return 0;
}
