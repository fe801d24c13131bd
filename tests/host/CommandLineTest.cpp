// The command-line window takes the keys typed while the editor's frame has the focus, whether a
// script's actions or a hand at the desktop window give them.

#include <gmock/gmock.h>

#include "ed/EditorFrame.h"
#include "host/MainFrame.h"
#include "support/HostFixture.h"

using ::testing::HasSubstr;

namespace {

TEST_F(HostFixture, KeysTypedAtTheFrameFillTheCommandLine)
{
  start();
  for (const char* key : {"T", "O", "O", "L", "X", "Backspace", "B", "A", "R"})
    person().act(std::string("key ") + key);
  // The window shows the line as it grows, after the prompt.
  person().then([] {
    auto* frame = dynamic_cast<CMainFrame*>(acedGetAcadFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->CommandLine().TypedText(), L"toolbar");
  });
  person().act("key Enter");
  person().act("key Escape");
  run();
  EXPECT_THAT(output(), HasSubstr("Command: toolbar\nEnter toolbar name or [?]: *Cancel*"));
}

}  // namespace
