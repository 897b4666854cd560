# Cross-builds a static recase.exe for 64-bit Windows with Debian's MinGW-w64:
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The posix flavour of the compiler is taken where it is installed, else the
# win32 one; the program needs no threads of the C++ library, so either does.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RECASE_MINGW_PREFIX x86_64-w64-mingw32)

find_program(RECASE_MINGW_CXX NAMES ${RECASE_MINGW_PREFIX}-g++-posix ${RECASE_MINGW_PREFIX}-g++-win32
                                    ${RECASE_MINGW_PREFIX}-g++ REQUIRED)
find_program(RECASE_MINGW_CC NAMES ${RECASE_MINGW_PREFIX}-gcc-posix ${RECASE_MINGW_PREFIX}-gcc-win32
                                   ${RECASE_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${RECASE_MINGW_CXX})
if(RECASE_MINGW_CC)
  set(CMAKE_C_COMPILER ${RECASE_MINGW_CC})
endif()
set(CMAKE_RC_COMPILER ${RECASE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RECASE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL of the compiler's: the C and C++ runtimes and winpthreads are linked
# in, so recase.exe imports only the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run under wine where it is installed, without its debug messages.
find_program(RECASE_WINE NAMES wine wine64)
find_program(RECASE_ENV env)
if(RECASE_WINE AND RECASE_ENV)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RECASE_ENV} WINEDEBUG=-all ${RECASE_WINE})
endif()
