// The word list of a run: the one --words names, or the one found, and the
// run of --check-list.
#pragma once

#include <optional>
#include <string>

#include "base/run_failure.h"
#include "core/word_list.h"
#include "modes/mode_run.h"

namespace recase {

// Loads the list that words (--words) names, else the one the search finds;
// none, with failure, when it cannot be had.
std::optional<WordList> LoadRunWordList(const std::string& words, RunFailure& failure);

// Loads the list that words (--words) names for a run of the modes; none,
// with failure ("recase: word list WORDS: reason", status 2), when it cannot
// be read or holds no word that can be found. With github the error command
// that marks the list is written here, and failure says nothing more.
std::optional<WordList> LoadModeWordList(const std::string& words, RunFailure& failure,
                                         OutputFormat format = OutputFormat::Text);

// Checks the list that --check-list names (the first of request's files),
// else words (--words), else the one that standard input would take (from
// the folder of --stdin-filename or the current directory), and gives the
// status: 0 for a clean list, 1 when anything is reported, 2 when there is
// no list to read.
int RunListCheck(const ModeRequest& request, const std::string& words);

}  // namespace recase
