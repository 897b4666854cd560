// The round trip on generated programs: each assembles as written (else the
// generator is at fault), and to the same object after every conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/masm_generator.h"
#include "assembler/round_trip.h"

namespace recase_test {
namespace {

constexpr unsigned kBatches = 8;
constexpr unsigned kProgramsPerBatch = 40;

class GeneratedRoundTrip : public testing::TestWithParam<unsigned> {};

TEST_P(GeneratedRoundTrip, EveryProgramGivesTheSameObject) {
  RECASE_NEEDS_ASSEMBLER();
  SourceTree tree;
  std::vector<std::string> names;
  for (unsigned i = 0; i < kProgramsPerBatch; ++i) {
    const unsigned seed = GetParam() * kProgramsPerBatch + i;
    names.push_back("g" + std::to_string(seed) + ".asm");
    tree.push_back({names.back(), GenerateMasmProgram(seed)});
  }
  const Assembly written = Assemble(tree, names, {"-coff"});
  ASSERT_TRUE(written.Ok) << "a generated program does not assemble: " << written.Messages;
  for (const Conversion& conversion : Conversions({Way::DosRun, Way::InPlace})) {
    const Converted converted = Convert(tree, conversion);
    ASSERT_EQ(converted.Error, "");
    const Assembly assembly = Assemble(converted.Tree, names, {"-coff"});
    EXPECT_TRUE(assembly.Ok) << Describe(conversion) << ": " << assembly.Messages;
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_TRUE(Respelled(tree[i].Text, converted.Tree[i].Text)) << Describe(conversion) << ", " << names[i];
      const auto object = assembly.Objects.find(names[i]);
      if (object == assembly.Objects.end()) continue;  // its messages are above
      EXPECT_TRUE(object->second == written.Objects.at(names[i]))
          << Describe(conversion) << ", " << names[i] << ": "
          << FirstDifference(written.Objects.at(names[i]), object->second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRoundTrip, testing::Range(0u, kBatches));

}  // namespace
}  // namespace recase_test
