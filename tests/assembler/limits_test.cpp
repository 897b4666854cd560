// What re-casing cannot avoid, shown by the assembler: where a word is also
// text, the object changes with its case.
#include <gtest/gtest.h>

#include <string>

#include "assembler/round_trip.h"

namespace recase_test {
namespace {

Conversion Default(Way way) { return {way, std::string(RECASE_SOURCE_DIR) + "/data/RECASE.DAT", ""}; }

// Show EAX puts "&reg=" into the data: the argument is a register to the
// instructions and text to the string, so its new spelling lands in the data.
TEST(RoundTripLimits, AWordThatAMacroAlsoWritesAsTextChangesTheData) {
  RECASE_NEEDS_ASSEMBLER();
  const SourceTree tree = ReadTree({"tests/assembler/regname.asm"});
  const Assembly written = Assemble(tree, {"regname.asm"}, {"-coff"});
  ASSERT_TRUE(written.Ok) << written.Messages;
  const Converted converted = Convert(tree, Default(Way::Stdout));
  ASSERT_EQ(converted.Error, "");
  const Assembly assembly = Assemble(converted.Tree, {"regname.asm"}, {"-coff"});
  ASSERT_TRUE(assembly.Ok) << assembly.Messages;
  const std::string& before = written.Objects.at("regname.asm");
  const std::string& after = assembly.Objects.at("regname.asm");
  EXPECT_NE(before.find(std::string("EAX=\0Ebx=", 9)), std::string::npos);
  EXPECT_NE(after.find(std::string("eax=\0ebx=", 9)), std::string::npos);
  EXPECT_EQ(before.size(), after.size());
  EXPECT_FALSE(before == after);
}

// IFIDN <&r>,<CR0> in an include compares the argument, as the source spells
// it, with the include's text: a source converted without its include
// compares cr0 with CR0 and takes the other branch. Converting the include
// too (the whole tree, .mac files included) gives the object back.
TEST(RoundTripLimits, AnIncludeLeftAsItWasComparesOtherText) {
  RECASE_NEEDS_ASSEMBLER();
  const SourceTree tree = ReadTree({"tests/assembler/ctlreg.asm", "tests/assembler/CtlReg.mac"});
  const Assembly written = Assemble(tree, {"ctlreg.asm"}, {"-coff"});
  ASSERT_TRUE(written.Ok) << written.Messages;

  const Converted main_only = Convert({tree.front()}, Default(Way::Stdout));
  ASSERT_EQ(main_only.Error, "");
  const Assembly apart = Assemble({main_only.Tree.front(), tree.back()}, {"ctlreg.asm"}, {"-coff"});
  ASSERT_TRUE(apart.Ok) << apart.Messages;
  EXPECT_FALSE(apart.Objects.at("ctlreg.asm") == written.Objects.at("ctlreg.asm"));

  const Converted whole = Convert(tree, Default(Way::InPlace));
  ASSERT_EQ(whole.Error, "");
  const Assembly together = Assemble(whole.Tree, {"ctlreg.asm"}, {"-coff"});
  ASSERT_TRUE(together.Ok) << together.Messages;
  EXPECT_TRUE(together.Objects.at("ctlreg.asm") == written.Objects.at("ctlreg.asm"));
}

}  // namespace
}  // namespace recase_test
