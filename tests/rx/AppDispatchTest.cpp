/*
 * Sends message numbers to DispatchAppMsg and checks which handler each one reaches. RecordingApp
 * overrides the handlers so that each appends its own name to calls, and the test empties calls
 * before each message, so exactly one name, or none, must be there afterwards.
 */
#include <gmock/gmock.h>

#include <vector>

#include "rx/rxapp.h"

namespace {

HINSTANCE g_instance = nullptr;

// Records which handler each message reached.
class RecordingApp : public AcRxArxApp {
 public:
  RecordingApp() : AcRxArxApp(g_instance, {}) {}
  std::vector<std::string> calls;

// The name is turned into the recorded text, so the two cannot drift apart, and override makes a
// misspelt handler fail to compile.
#define RECORD(NAME)                                 \
  AcRx::AppRetCode NAME(void*) override              \
  {                                                  \
    calls.push_back(#NAME);                          \
    return AcRx::kRetOK;                             \
  }
  RECORD(OnInitApp)
  RECORD(OnUnloadApp)
  RECORD(OnLoadDrawing)
  RECORD(OnUnloadDrawing)
  RECORD(OnInvokeFunction)
  RECORD(OnConfigure)
  RECORD(OnEnd)
  RECORD(OnQuit)
  RECORD(OnSave)
  RECORD(OnDependency)
  RECORD(OnNoDependency)
  RECORD(OnOleUnload)
  RECORD(OnPreQuit)
  RECORD(OnInitDialog)
  RECORD(OnEndDialog)
  RECORD(OnNullMsg)
#undef RECORD
};

TEST(AppDispatch, EachMessageReachesItsHandlerAndMessagesAbove15ReachNone)
{
  // The index is the message number: 0 is OnNullMsg, 3 is OnLoadDrawing.
  const char* expected[] = {"OnNullMsg",     "OnInitApp",     "OnUnloadApp",     "OnLoadDrawing",
                            "OnUnloadDrawing", "OnInvokeFunction", "OnConfigure", "OnEnd",
                            "OnQuit",        "OnSave",        "OnDependency",    "OnNoDependency",
                            "OnOleUnload",   "OnPreQuit",     "OnInitDialog",    "OnEndDialog"};
  RecordingApp app;
  for (int msg = 0; msg <= 15; ++msg) {
    app.calls.clear();
    EXPECT_EQ(app.DispatchAppMsg(static_cast<AcRx::AppMsgCode>(msg), nullptr), AcRx::kRetOK);
    EXPECT_THAT(app.calls, ::testing::ElementsAre(expected[msg])) << "message " << msg;
  }
  // From the first number past the handlers to the largest int; an unknown message still returns
  // kRetOK.
  for (int msg : {16, 17, 100, 0x7fffffff}) {
    app.calls.clear();
    EXPECT_EQ(app.DispatchAppMsg(static_cast<AcRx::AppMsgCode>(msg), nullptr), AcRx::kRetOK);
    EXPECT_TRUE(app.calls.empty()) << "message " << msg;
  }
}

}  // namespace
