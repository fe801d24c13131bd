/*
 * Checks splitting text at a separator, and two helpers that queue input for the editor. For the
 * latter, each test registers small commands, has the scripted person type their names, and
 * compares the whole command-line output, which shows the order in which things ran. TearDown
 * removes the command group so that no handler stays registered.
 */
#include <gmock/gmock.h>

#include "ed/AcEdCommandStack.h"
#include "ed/aced.h"
#include "support/HostFixture.h"
#include "table/CUtiCommonFunc.h"

using ::testing::ElementsAre;

namespace {

TEST(SplitText, PiecesBetweenSeparators)
{
  struct Case {
    std::wstring text;
    bool found;
    std::vector<std::wstring> pieces;
  };
  const Case cases[] = {
      {L"a,b,c", true, {L"a", L"b", L"c"}},
      {L"a,,b", true, {L"a", L"", L"b"}},   // an empty piece between two separators
      {L"a,b,", true, {L"a", L"b"}},        // none after a trailing one
      {L",a", true, {L"", L"a"}},
      {L",", true, {L""}},
      {L"abc", false, {L"abc"}},            // no separator: the whole text
      {L"", false, {L""}},
  };
  for (const Case& c : cases) {
    // The old entry must be gone afterwards: the pieces replace the contents of the list.
    std::vector<std::wstring> pieces = {L"left over"};
    EXPECT_EQ(CUtiCommonFunc::SplitText(c.text, L',', pieces), c.found);
    EXPECT_EQ(pieces, c.pieces);
  }
}

// Starts at -1, so a test can tell that the AFTER command never ran.
int g_echoWhileQueued = -1;

class CommandLineUtilitiesTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
    takeOutput();
  }
  void TearDown() override
  {
    AcEdCommandStack::instance().removeGroup(L"TEST");
    HostFixture::TearDown();
  }
};

// "handler returns" comes before _AFTER in the output: the text sent is only queued, and runs once
// the sending command has ended.
TEST_F(CommandLineUtilitiesTest, SendCommandStringQueuesWithEchoOffAndRestoresIt)
{
  AcEdCommandStack::instance().addCommand(L"TEST", L"SEND", L"SEND", 0, [] {
    CUtiCommonFunc::SendCommandString(L"_AFTER ");
    acutPrintf(L"\nhandler returns");
  });
  AcEdCommandStack::instance().addCommand(L"TEST", L"AFTER", L"AFTER", 0, [] {
    resbuf echo;
    acedGetVar(L"CMDECHO", &echo);
    g_echoWhileQueued = echo.resval.rint;
  });
  person().type("SEND");
  run();
  EXPECT_EQ(takeOutput(), "\nCommand: SEND\nhandler returns\nCommand: _AFTER\nCommand: \n");
  EXPECT_EQ(g_echoWhileQueued, 1) << "CMDECHO is back to its value when the text runs";
}

TEST_F(CommandLineUtilitiesTest, CancelWithMessagePrintsUnchangedAndQueuesEscape)
{
  AcEdCommandStack::instance().addCommand(L"TEST", L"CANCEL", L"CANCEL", 0, [] {
    // The percent sign must be printed as it stands and not be read as a format.
    CUtiCommonFunc::CancelWithMessage(L"\nThe selection isn't a table. 100%");
  });
  AcEdCommandStack::instance().addCommand(L"TEST", L"QUIET", L"QUIET", 0, [] {
    CUtiCommonFunc::CancelWithMessage(L"");
  });
  // The space ends the first name, so both commands run from one line, and the first one's cancel
  // does not swallow the second. QUIET has an empty message: no text is printed, but the cancel
  // still happens.
  person().type("CANCEL QUIET");
  run();
  EXPECT_EQ(takeOutput(), "\nCommand: CANCEL\nThe selection isn't a table. 100%\nCommand: *Cancel*"
                          "\nCommand: QUIET\nCommand: *Cancel*\nCommand: \n");
}

}  // namespace
