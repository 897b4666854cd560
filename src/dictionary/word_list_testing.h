// For the dictionary's tests: loading a word list written on the spot.
#pragma once

#include <string>

#include "common/constants.h"
#include "dictionary/word_list.h"
#include "support/temp_dir.h"

namespace recase {

// Loads bytes as the word list, read from a temporary current directory.
inline void LoadWordListFrom(const std::string& bytes) {
  recase_test::TempCurrentDir dir;
  recase_test::WriteFile(kWordListName, bytes);
  LoadWordList();
}

}  // namespace recase
