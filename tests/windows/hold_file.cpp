// A Windows program for the Windows end-to-end tests: holds FILE open
// without sharing it (with "read", sharing reading alone), as an editor or a
// build may, says "held" on standard output, and lets it go once RELEASE
// exists (or after a minute).
//   hold_file.exe FILE RELEASE [read]
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const DWORD share = argc == 4 && std::strcmp(argv[3], "read") == 0 ? FILE_SHARE_READ : 0;
  const HANDLE held = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  for (int waited = 0; waited < 60000 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES; waited += 20)
    Sleep(20);
  CloseHandle(held);
  return 0;
}
