// The output of the files of a run converted on several threads at once,
// told in the order of the files as one thread would tell it. Each file's
// output (what goes to standard output and its messages) is held until its
// turn; the oldest file that is not done writes its output as it comes. A
// file that holds kHeldOutputBound bytes waits for its turn, and no more
// than a window of files is open at once, so the run's memory stays
// bounded however big its files and their output.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "modes/run_output.h"

namespace recase {

// What a file may hold of its output before it waits for its turn.
inline constexpr std::size_t kHeldOutputBound = 256 << 10;

class OutputOrder {
 public:
  // window: the files open at once, at least 1.
  OutputOrder(RunOutput& output, std::size_t window) : output_(output), window_(window) {}

  // The number of the next file in order; waits while window files are open.
  std::size_t Open();
  RunOutput& Output() { return output_; }
  // Whether a file emitted a piece of EmitJoined.
  bool Joined() const { return joined_; }

 private:
  friend class FileOutput;
  enum class Kind : std::uint8_t { Emit, Joined, Report, Say, ReportWhatever, SayWhatever };
  struct Piece {
    Kind What;
    std::string File;   // of a report; of a joined piece, its later form
    std::string Bytes;  // what is emitted or said, or the reason of a report
  };
  // Tells a piece through output_: false once standard output has failed.
  bool Tell(Kind what, std::string_view file, std::string_view bytes);
  // Until number's turn.
  void AwaitTurn(std::size_t number);
  // The file number is done: its held pieces are told now when it is the
  // oldest, else when its turn comes.
  void Close(std::size_t number, std::vector<Piece> held);

  RunOutput& output_;
  const std::size_t window_;
  std::mutex lock_;
  std::condition_variable moved_;                   // the turn moved on, for AwaitTurn
  std::condition_variable room_;                    // the window has room again, for Open
  std::size_t awaiting_ = 0;                        // files in AwaitTurn
  bool opening_ = false;                            // Open waits for room
  std::size_t opened_ = 0;                          // files numbered
  std::atomic<std::size_t> turn_ = 0;               // the oldest file not done
  std::map<std::size_t, std::vector<Piece>> done_;  // files done before their turn, with their output
  bool joined_ = false;                             // told by the holder of the turn alone
};

// The output of one file of a run, or of files that come one after another
// in it and are converted on one thread, as RunOutput says it.
class FileOutput : public RunOutput {
 public:
  FileOutput(OutputOrder& order, std::size_t number) : order_(order), number_(number) {}
  // Hands what is held to the order.
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  bool Emit(std::string_view bytes) override { return Add(OutputOrder::Kind::Emit, {}, bytes); }
  // Emits first where no file before this one emitted a joined piece, else
  // later: the first and the later items of one list that the files share.
  bool EmitJoined(std::string_view first, std::string_view later) {
    return Add(OutputOrder::Kind::Joined, later, first);
  }
  bool Report(std::string_view file, std::string_view reason) override {
    return Add(OutputOrder::Kind::Report, file, reason);
  }
  bool Say(std::string_view line) override { return Add(OutputOrder::Kind::Say, {}, line); }
  void ReportWhatever(std::string_view file, std::string_view reason) override {
    Add(OutputOrder::Kind::ReportWhatever, file, reason);
  }
  void SayWhatever(std::string_view line) override { Add(OutputOrder::Kind::SayWhatever, {}, line); }
  bool Gone() const override { return order_.output_.Gone(); }

 private:
  bool Add(OutputOrder::Kind kind, std::string_view file, std::string_view bytes);

  OutputOrder& order_;
  const std::size_t number_;
  bool direct_ = false;  // its turn came: it writes as it goes
  std::size_t held_bytes_ = 0;
  std::vector<OutputOrder::Piece> held_;
};

}  // namespace recase
