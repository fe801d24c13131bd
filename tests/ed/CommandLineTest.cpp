// The editor's command line: prompts, queued command strings, cancelling, commands.

#include <gmock/gmock.h>

#include <new>

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Editor.h"
#include "ed/EditorTestApi.h"
#include "ed/aced.h"
#include "support/HostFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Answers {
  int rc = 0;
  std::vector<std::string> log;
};
// Commands are plain function pointers, so their lambdas cannot capture; they leave results here
// for the test to read. SetUp clears it, so nothing carries over from the test before.
Answers g_answers;

class CommandLineTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
    // Throws away what the start printed, so tests can compare the whole output.
    takeOutput();
    g_answers = {};
  }
  void TearDown() override
  {
    // The command stack is shared by all tests, and several of them define ASK; the group has to
    // go while the host is still up.
    AcEdCommandStack::instance().removeGroup(L"TEST");
    HostFixture::TearDown();
  }
  // A command of a test application that runs `body`.
  static void addCommand(const wchar_t* name, AcRxFunctionPtr body, int flags = 0)
  {
    // The same name serves as global and local name, so tests can type it without an underscore.
    AcEdCommandStack::instance().addCommand(L"TEST", name, name, flags, body);
  }
};

TEST_F(CommandLineTest, PromptsReadOneInputEachAndEchoIt)
{
  addCommand(L"ASK", [] {
    int rows = 0;
    double height = 0;
    ads_point at = {};
    ACHAR text[132];
    acedGetInt(L"\nRows: ", &rows);
    acedGetReal(L"\nHeight: ", &height);
    acedGetPoint(nullptr, L"\nPoint: ", at);
    acedGetString(1, L"\nText: ", text);
    acutPrintf(L"\n%d %g (%g,%g,%g) [%s]", rows, height, at[0], at[1], at[2], text);
  });
  // Blanks end the first three answers. The text prompt is called with 1, which lets blanks
  // through, so its answer needs a line of its own. The point has no third number and gets 0.
  person().type("ASK 3 2.5 1,2").type("two words here");
  run();
  EXPECT_EQ(takeOutput(), "\nCommand: ASK\nRows: 3\nHeight: 2.5\nPoint: 1,2\nText: two words here"
                          "\n3 2.5 (1,2,0) [two words here]\nCommand: \n");
}

// A person at the keyboard: reads why an answer was refused and types again.
class KeyboardPerson : public ScriptedPerson {
 public:
  bool stopsAtFailure() const override { return false; }
};

void addAskingCommand()
{
  AcEdCommandStack::instance().addCommand(L"TEST", L"ASK", L"ASK", 0, [] {
    int n = 0;
    ads_point p = {};
    // rc keeps the integer prompt's result and is not touched by the point prompt. The script test
    // relies on this to tell which of the two was refused.
    g_answers.rc = acedGetInt(L"\nN: ", &n);
    if (g_answers.rc == RTNORM)
      acedGetPoint(nullptr, L"\nP: ", p);
    acutPrintf(L"\n=%d %g,%g", n, p[0], p[1]);
  });
}

TEST_F(CommandLineTest, AtTheKeyboardWrongInputIsRefusedAndAskedAgain)
{
  addAskingCommand();
  auto keyboard = std::make_unique<KeyboardPerson>();
  keyboard->type("ASK x 2.5 100000 7 a,b 1,2,3,4 @4,5");
  // The raw pointer is taken before the move hands ownership over; m_person must name the new
  // person, not the one being replaced.
  m_person = keyboard.get();
  setCurrentPerson(std::move(keyboard));
  run();
  EXPECT_THAT(output(), HasSubstr("N: x\nRequires an integer value.\nN: 2.5\nRequires an integer value.\n"
                                  "N: 100000\nRequires an integer from -32768 to 32767.\nN: 7"));
  // No point was accepted before, so @4,5 counts from the origin and gives 4,5.
  EXPECT_THAT(output(), HasSubstr("P: a,b\nInvalid point.\nP: 1,2,3,4\nInvalid point.\nP: @4,5\n=7 4,5"));
  EXPECT_TRUE(currentPerson().failures().empty());
}

TEST_F(CommandLineTest, InAScriptARefusedAnswerStopsTheScriptWithItsLineAndReason)
{
  // Asking again read the script's next line as the answer, and the lines after it as commands.
  addAskingCommand();
  struct Case {
    const char* script;
    const char* failure;
  };
  // In the first case 7 and 1,1 would be good answers if the prompt asked again, so "=7 1,1" in
  // the output would betray that. In the last case the integer is accepted and the point refused,
  // which is why rc is RTNORM after the loop.
  const Case cases[] = {
      {"ASK\n100000\n7\n1,1\n", "refused.scr:2: Requires an integer from -32768 to 32767."},
      {"ASK\nx\n", "refused.scr:2: Requires an integer value."},
      {"ASK 7 a,b 1,1\nASK\n", "refused.scr:1: Invalid point."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    g_answers = {};
    setCurrentPerson(ScriptFilePerson::fromText(c.script, "refused.scr"));
    run();
    EXPECT_THAT(takeFailures(), ElementsAre(c.failure));
    EXPECT_THAT(takeOutput(), Not(HasSubstr("=7 1,1"))) << "no later line was read as the answer";
  }
  EXPECT_EQ(g_answers.rc, RTNORM) << "the point prompt was the one refused";
}

TEST_F(CommandLineTest, ARelativePointPastTheLargestNumberIsNoPoint)
{
  addCommand(L"FAR", [] {
    ads_point p = {};
    acedGetPoint(nullptr, L"\nP: ", p);
    acedGetPoint(nullptr, L"\nQ: ", p);
    acutPrintf(L"\n=%g,%g", p[0], p[1]);
  });
  // At the keyboard, so that the refused point is asked for again.
  auto keyboard = std::make_unique<KeyboardPerson>();
  // The second point would be 3.4e308, past the largest double of about 1.8e308, and is refused.
  // The third must still count from the first point: 1.7e308 minus 1.7e308 gives 0, so a refused
  // point may not move the base.
  keyboard->type("FAR 1.7e308,0 @1.7e308,0 @-1.7e308,1");
  m_person = keyboard.get();
  setCurrentPerson(std::move(keyboard));
  run();
  EXPECT_THAT(output(), HasSubstr("Q: @1.7e308,0\nInvalid point.\nQ: @-1.7e308,1\n=0,1"));
}

TEST_F(CommandLineTest, ACommandThatRunsOutOfMemoryFailsWithAMessageAndTheEditorGoesOn)
{
  addCommand(L"GREEDY", [] { throw std::bad_alloc(); });
  addCommand(L"AFTER", [] { acutPrintf(L"\nstill here"); });
  person().type("GREEDY");
  run();
  // The exception has to end in the editor as a failure that names the command; the second run
  // then shows that the command line still takes input.
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("There is not enough memory to finish GREEDY.")));
  person().type("AFTER");
  run();
  EXPECT_THAT(output(), HasSubstr("still here"));
}

TEST_F(CommandLineTest, EnterEscapeAndKeywordsGiveTheirResultCodes)
{
  addCommand(L"ASK", [] {
    int n = 0;
    g_answers.log.push_back(std::to_string(acedGetInt(L"\nA: ", &n)));
    // Applies to the next prompt, so the n typed at B counts as a keyword and not as a wrong
    // integer.
    acedInitGet(0, L"Yes No");
    g_answers.log.push_back(std::to_string(acedGetInt(L"\nB: ", &n)));
    ACHAR kw[132];
    // The prompt reports just that a keyword came; this fetches which. The capital N shows that
    // the keyword is returned in its own spelling, not as typed.
    acedGetInput(kw, 132);
    g_answers.log.push_back(kw[0] == L'N' ? "No" : "?");
    // Queued before C is asked, so the prompt finds the escape already waiting.
    acDocManager->QueueCommandString(acDocManager->CurrentDocument(), L"\x1b");
    g_answers.log.push_back(std::to_string(acedGetInt(L"\nC: ", &n)));
  });
  person().type("ASK").type("").type("n");
  run();
  // In order: RTNONE for the empty line, RTKWORD for the n, the keyword itself, and RTCAN for the
  // escape.
  EXPECT_THAT(g_answers.log, ::testing::ElementsAre("5000", "-5005", "No", "-5002"));
  EXPECT_THAT(output(), HasSubstr("C: *Cancel*"));
}

TEST_F(CommandLineTest, QueuedTextIsReadBeforeWhatThePersonTypesNext)
{
  addCommand(L"SENDER", [] {
    // The blank at the end acts as Enter; the command waits until SENDER has returned. Its
    // underscore tells it apart in the output from the RECEIVER typed by the person.
    acDocManager->QueueCommandString(acDocManager->CurrentDocument(), L"_RECEIVER ");
    acutPrintf(L"\nsender returns");
  });
  addCommand(L"RECEIVER", [] { acutPrintf(L"\nreceiver runs"); });
  person().type("SENDER RECEIVER");
  run();
  EXPECT_EQ(takeOutput(), "\nCommand: SENDER\nsender returns\nCommand: _RECEIVER\nreceiver runs"
                          "\nCommand: RECEIVER\nreceiver runs\nCommand: \n");
}

TEST_F(CommandLineTest, AQueuedEscapeCancelsTheWaitingPromptOfTheActiveCommand)
{
  addCommand(L"WAIT", [] {
    ads_point p;
    g_answers.rc = acedGetPoint(nullptr, L"\nPick: ", p);
  });
  // A toolbar button pressed while the prompt waits queues ESC, as the cell operations do.
  person().type("WAIT").then([] {
    acDocManager->QueueCommandString(acDocManager->CurrentDocument(), L"\x1b");
  });
  run();
  EXPECT_EQ(g_answers.rc, RTCAN);
  EXPECT_THAT(output(), HasSubstr("Pick: *Cancel*"));
}

TEST_F(CommandLineTest, OnlyTransparentCommandsStartInsideAnotherOnesPrompt)
{
  addCommand(L"INNER", [] { acutPrintf(L"\ninner"); }, ACRX_CMD_TRANSPARENT);
  addCommand(L"MODAL", [] { acutPrintf(L"\nmodal"); });
  addCommand(L"OUTER", [] {
    ACHAR text[132];
    acedGetString(0, L"\nValue: ", text);
    acutPrintf(L"\ngot %s", text);
  });
  // The first line pauses OUTER, runs INNER and asks again, so x is the answer. MODAL lacks the
  // transparent flag, and the prompt takes its name, apostrophe included, as plain text.
  person().type("OUTER 'INNER x").type("OUTER 'MODAL");
  run();
  EXPECT_THAT(output(), HasSubstr("Value: 'INNER\ninner\nValue: x\ngot x"));
  EXPECT_THAT(output(), HasSubstr("Value: 'MODAL\ngot 'MODAL"));
}

TEST_F(CommandLineTest, CommandsAreTypedByGlobalNameWithUnderscoreOrByLocalName)
{
  AcEdCommandStack::instance().addCommand(L"TEST", L"_Global", L"Local", 0, [] { acutPrintf(L"\nran"); });
  // An unknown command fails the line it is on: the rest of the line does not run.
  person().type("Local _Global global _local");
  run();
  EXPECT_THAT(output(), HasSubstr("Command: Local\nran\nCommand: _Global\nran\nCommand: global\n"
                                  "Unknown command \"GLOBAL\".  Press F1 for help.\nCommand: \n"));
  EXPECT_THAT(takeFailures(),
              ElementsAre("test input \"Local _Global global _local\": Unknown command \"GLOBAL\"."));
  // Typed again by itself, because the earlier line was dropped at global before it reached this
  // word. The underscore asks for a global name, and Local is a local one.
  person().type("_local");
  run();
  EXPECT_THAT(output(), HasSubstr("Command: _local\nUnknown command \"LOCAL\".  Press F1 for help."));
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Unknown command \"LOCAL\".")));
}

TEST_F(CommandLineTest, InputRunningOutInsideACommandIsAFailureThatNamesThePrompt)
{
  addCommand(L"WAIT", [] {
    int n;
    g_answers.rc = acedGetInt(L"\nEnter number of rows: ", &n);
  });
  person().type("WAIT");
  run();
  // With no input left the prompt is cancelled, so the command can return instead of waiting for
  // ever.
  EXPECT_EQ(g_answers.rc, RTCAN);
  ASSERT_EQ(currentPerson().failures().size(), 1u);
  EXPECT_THAT(currentPerson().failures()[0], HasSubstr("\"Enter number of rows: \""));
  // The session ends first, while it still has a person to ask; then the person goes, together
  // with the recorded failure.
  m_session->shutDown();
  setCurrentPerson(nullptr);  // the failure is the expected outcome here
}

TEST_F(CommandLineTest, SystemVariablesKeepTheirTypes)
{
  resbuf value;
  // Names are found in any case: read here as cmdecho and set below as CMDECHO. The call also
  // fills in restype, which is why value can be passed back with just its number changed.
  ASSERT_EQ(acedGetVar(L"cmdecho", &value), RTNORM);
  EXPECT_EQ(value.restype, RTSHORT);
  EXPECT_EQ(value.resval.rint, 1);
  value.resval.rint = 0;
  EXPECT_EQ(acedSetVar(L"CMDECHO", &value), RTNORM);

  resbuf wrong;
  wrong.restype = RTREAL;
  wrong.resval.rreal = 1.0;
  EXPECT_EQ(acedSetVar(L"CMDECHO", &wrong), RTERROR) << "a value of another type is refused";
  EXPECT_EQ(acedSetVar(L"NOSUCHVAR", &value), RTERROR);
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &value), RTERROR);

  resbuf ctab;
  ASSERT_EQ(acedGetVar(L"CTAB", &ctab), RTNORM);
  ASSERT_EQ(ctab.restype, RTSTR);
  EXPECT_STREQ(ctab.resval.rstring, L"Model");
  // The string was allocated for the caller, who has to release it.
  acutDelString(ctab.resval.rstring);
}

TEST_F(CommandLineTest, PrintfUsesWideStringsForPercentS)
{
  // Wide strings go with a plain %s, and a width pads on the left as in the C function.
  acutPrintf(L"\n%s|%5s|%c|%d|%.2f|%%", L"wide", L"ab", L'x', 42, 1.0 / 3);
  EXPECT_EQ(takeOutput(), "\nwide|   ab|x|42|0.33|%");
}

TEST_F(CommandLineTest, AlertsAreMarkedAndShowTheirWholeText)
{
  acedAlert(L"Can't create toolbar.\nSecond line");
  // Later lines are indented by eight blanks, the width of "[Alert] ", so the text stays in one
  // column.
  EXPECT_EQ(takeOutput(), "\n[Alert] Can't create toolbar.\n        Second line");
}

TEST_F(CommandLineTest, DocumentLocksAreCounted)
{
  AcApDocument* doc = acDocManager->CurrentDocument();
  ASSERT_NE(doc, nullptr);
  // Both ways of locking add to one count, so two releases are needed and a third finds nothing.
  EXPECT_EQ(acDocManager->LockDocument(doc, AcAp::kWrite, nullptr, nullptr, false), Acad::eOk);
  EXPECT_EQ(acDocManager->LockDocument(doc), Acad::eOk);
  EXPECT_EQ(acedDocumentLockCount(), 2);
  EXPECT_EQ(acDocManager->ReleaseDocumentLock(doc), Acad::eOk);
  EXPECT_EQ(acDocManager->ReleaseDocumentLock(doc), Acad::eOk);
  EXPECT_EQ(acDocManager->ReleaseDocumentLock(doc), Acad::eNotApplicable) << "no lock left to release";
  EXPECT_EQ(acDocManager->LockDocument(nullptr), Acad::eNullObjectPointer);
}

TEST_F(CommandLineTest, BuildListCopiesStringsAndReleasesEverything)
{
  long before = acutLiveResbufCount();
  // Pairs of type and value up to a closing 0. The arguments are variadic, so 2.5 must be a double
  // literal; an int there would be read wrongly.
  resbuf* filter = acutBuildList(RTDXF0, L"ACAD_TABLE", RTSHORT, 5, RTREAL, 2.5, 0);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->restype, RTDXF0);
  EXPECT_STREQ(filter->resval.rstring, L"ACAD_TABLE");
  EXPECT_EQ(filter->rbnext->resval.rint, 5);
  EXPECT_EQ(filter->rbnext->rbnext->resval.rreal, 2.5);
  EXPECT_EQ(filter->rbnext->rbnext->rbnext, nullptr);
  // Compared with the count at the start, so buffers that live elsewhere do not matter: three
  // pairs make three nodes, and releasing the head frees the whole chain.
  EXPECT_EQ(acutLiveResbufCount(), before + 3);
  acutRelRb(filter);
  EXPECT_EQ(acutLiveResbufCount(), before);
}

}  // namespace
