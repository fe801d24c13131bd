// The plug-in's frame as the editor sees it: the real module, loaded through the loader.

#include <gmock/gmock.h>

#include <set>

#include "acui/AcUiTestApi.h"
#include "acui/acui.h"
#include "app/ModuleState.h"
#include "base/ModuleResourceScope.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/LanguageFunctions.h"
#include "resources/resource.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/rxdict.h"
#include "rx/textconv.h"
#include "support/HostFixture.h"

namespace {

// Collects global names in the order the command stack yields them, which lets one test compare
// the whole list. Filtering by group keeps other modules' commands out of the result.
std::vector<std::wstring> grivetCommands()
{
  std::vector<std::wstring> names;
  for (const AcEdCommand* c : AcEdCommandStack::instance().commands())
    if (std::wstring(c->groupName()) == L"nvoAcadGrivet")
      names.push_back(c->globalName());
  return names;
}

class GrivetFrameTest : public HostFixture {
 protected:
  // Draining the start-up text here lets later checks compare the output exactly, even against an
  // empty string.
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
    takeOutput();
  }
};

TEST_F(GrivetFrameTest, RegistersItsCommandsAsUnlockableAndDocumentAware)
{
  EXPECT_THAT(grivetCommands(), ::testing::Contains(L"_AcadGrivetTest"));
  // This loop is not filtered by group: any command on the stack with other flags, or without a
  // resource handle, fails the test.
  for (const AcEdCommand* c : AcEdCommandStack::instance().commands()) {
    EXPECT_EQ(c->commandFlags(), 1) << toUtf8(c->globalName());
    EXPECT_NE(c->resourceHandle(), nullptr) << "commands run with the module's resources";
  }
  auto modules = acrxDynamicLinker->modules();
  // An assertion that stops the test, because modules[0] is read right after it.
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_TRUE(modules[0].unlockable);
  EXPECT_TRUE(modules[0].mdiAware);
}

TEST_F(GrivetFrameTest, RegistersItsFifteenCommandsInTableOrder)
{
  const std::vector<std::wstring> expected = {
      L"_SaveTableAsTemplate", L"_OpenTemplateAsTable", L"_ApplyTableStyle", L"_AcadGrivetTest",
      L"_NORVO_GRIVET_SHOW", L"_NORVO_GRIVET_HELP", L"_NORVO_GRIVET_DEMO", L"_NORVO_GRIVET_WEBSITE",
      L"_NORVO_GRIVET_NEW", L"_NORVO_GRIVET_FAQ", L"_NORVO_GRIVET_SUPPORT", L"_NORVO_GRIVET_UPDATE",
      L"_NORVO_GRIVET_ABOUT", L"_NORVO_GRIVET_DBSETTING", L"_NORVO_GRIVET_TRYTALVO"};
  EXPECT_EQ(grivetCommands(), expected);
  for (const AcEdCommand* c : AcEdCommandStack::instance().commands()) {
    if (std::wstring(c->groupName()) == L"nvoAcadGrivet") {
      // The two names may differ only by the leading underscore, as in "_ApplyTableStyle" and
      // "ApplyTableStyle".
      EXPECT_EQ(std::wstring(L"_") + c->localName(), c->globalName());
    }
  }
}

TEST_F(GrivetFrameTest, EveryMessageAnswersZeroAndOnlyTheLifecycleMessagesDoAnything)
{
  auto before = grivetCommands();
  // Codes 1 to 5 are left out because they start or end the module or a drawing. 42 stands for a
  // code the module has no case for.
  for (int msg : {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 42}) {
    acrxDynamicLinker->sendMessageToAll(static_cast<AcRx::AppMsgCode>(msg));
    EXPECT_EQ(grivetCommands(), before) << "message " << msg;
  }
  EXPECT_EQ(takeOutput(), "");
}

TEST_F(GrivetFrameTest, DrawingMessagesWalkTheEmptyFunctionTable)
{
  AcApDocument* doc = acDocManager->CurrentDocument();
  // The counter keeps running from start-up, so only its growth can be checked. The three messages
  // below may raise it by one in total.
  int reads = LanguageFunctions::instance().codeReads();
  for (auto msg : {AcRx::kLoadDwgMsg, AcRx::kInvkSubrMsg, AcRx::kUnloadDwgMsg})
    acrxDynamicLinker->sendMessageToAll(msg);
  EXPECT_TRUE(LanguageFunctions::instance().definitions(doc).empty());
  EXPECT_EQ(LanguageFunctions::instance().codeReads(), reads + 1) << "message 5 reads the function code";
}

TEST_F(GrivetFrameTest, LoadUnloadLoadRegistersEachCommandOnceEachTime)
{
  std::wstring path = fromUtf8(binPath("Grivet.arx"));
  // The fixture has already loaded the module, so each round begins loaded, unloads and loads
  // again. The second round would show names left over from the first, and the test ends with the
  // module in place.
  for (int round = 0; round < 2; ++round) {
    auto names = grivetCommands();
    // A set drops repeats, so a command registered twice makes it smaller than the list.
    std::set<std::wstring> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_FALSE(names.empty());
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"Grivet.arx"));
    EXPECT_TRUE(grivetCommands().empty());
    ASSERT_TRUE(acrxDynamicLinker->loadModule(path));
  }
}

TEST_F(GrivetFrameTest, TheLoadedModulesStringsAreFoundThroughItsExtensionRegistration)
{
  // No module handle is passed, so the string can be found only by searching the registered
  // extension modules.
  EXPECT_EQ(AfxLoadString(IDS_GRIVET_MODULE), L"Grivet table formatting");
}

TEST_F(GrivetFrameTest, TheTestCommandRunsSilently)
{
  // The same command is typed by its local name and then by its global one. The expected output
  // holds nothing but the prompts and the echoed input.
  person().type("AcadGrivetTest").type("_AcadGrivetTest");
  run();
  EXPECT_EQ(takeOutput(), "\nCommand: AcadGrivetTest\nCommand: _AcadGrivetTest\nCommand: \n");
}

TEST_F(GrivetFrameTest, ClosingAndOpeningDrawingsKeepsTheCommands)
{
  person().type("NEW").type("CLOSE").type("CLOSE").type("NEW").type("AcadGrivetTest");
  run();
  // One drawing is open at the start: NEW makes two, the two CLOSE leave none, and the last NEW
  // makes one again.
  EXPECT_EQ(acDocManager->OpenDocumentCount(), 1);
  EXPECT_THAT(output(), ::testing::Not(::testing::HasSubstr("Unknown command")));
}

// The frame's pieces in this process (the plug-in library linked into the test).
TEST(ModuleResourceScope, NestsAndRestoresExactlyWhatItReplaced)
{
  // Made-up handles are enough, since they are only stored and compared and no resource is loaded
  // through them.
  auto* a = reinterpret_cast<HINSTANCE>(0x1000);
  auto* b = reinterpret_cast<HINSTANCE>(0x2000);
  HINSTANCE saved = g_moduleInstance;
  g_moduleInstance = a;
  // The depth is recorded besides the handle: a scope that failed to pop could still leave the
  // same handle current, and only the depth would show it.
  std::size_t depth = acDocManager->resourceScopeDepth();
  HINSTANCE outer = acDocManager->currentResourceModule();
  {
    ModuleResourceScope own;
    EXPECT_EQ(acDocManager->currentResourceModule(), a);
    {
      ModuleResourceScope other(b);
      EXPECT_EQ(acDocManager->currentResourceModule(), b);
      {
        // A scope without an argument takes g_moduleInstance, not whatever is current, so a comes
        // back even inside the scope for b.
        ModuleResourceScope again;
        EXPECT_EQ(acDocManager->currentResourceModule(), a);
      }
      EXPECT_EQ(acDocManager->currentResourceModule(), b);
    }
    EXPECT_EQ(acDocManager->currentResourceModule(), a);
  }
  EXPECT_EQ(acDocManager->currentResourceModule(), outer);
  EXPECT_EQ(acDocManager->resourceScopeDepth(), depth);
  g_moduleInstance = saved;
}

TEST(ModuleResourceScope, BeforeInitialisationUsesTheExtensionModulesResources)
{
  HINSTANCE saved = g_moduleInstance;
  AFX_EXTENSION_MODULE savedExt = g_extensionModule;
  // A null instance is what makes the scope fall back to g_extensionModule.hResource. Both globals
  // are shared by the whole process and are put back at the end.
  g_moduleInstance = nullptr;
  g_extensionModule.hResource = reinterpret_cast<HINSTANCE>(0x3000);
  {
    ModuleResourceScope scope;
    EXPECT_EQ(acDocManager->currentResourceModule(), reinterpret_cast<HINSTANCE>(0x3000));
  }
  g_moduleInstance = saved;
  g_extensionModule = savedExt;
}

TEST(ModuleEntry, AttachRegistersTheExtensionModuleAndDetachReleasesItOnce)
{
  auto* module = reinterpret_cast<HINSTANCE>(0x4000);
  // Other tests in this process may have raised these counts, so the checks below use differences
  // from here.
  int extensions = AfxExtensionModuleCount();
  int acui = AcUiInitCount();
  EXPECT_TRUE(GrivetModuleEntry(module, DLL_PROCESS_ATTACH));
  EXPECT_EQ(g_moduleInstance, module);
  EXPECT_TRUE(g_extensionModule.bInitialized);
  EXPECT_EQ(AfxExtensionModuleCount(), extensions + 1);
  EXPECT_EQ(AcUiInitCount(), acui + 1);
  wchar_t text[64];
  // LoadStringW returns the number of characters copied and 0 when the string is not found, so the
  // sign alone tells whether the module has resources.
  EXPECT_GT(LoadStringW(module, IDS_GRIVET_MODULE, text, 64), 0) << "the compiled resources join the module";
  EXPECT_TRUE(GrivetModuleEntry(module, DLL_THREAD_ATTACH));
  EXPECT_EQ(AfxExtensionModuleCount(), extensions + 1) << "other reasons do nothing";
  EXPECT_TRUE(GrivetModuleEntry(module, DLL_PROCESS_DETACH));
  EXPECT_FALSE(g_extensionModule.bInitialized);
  EXPECT_EQ(AfxExtensionModuleCount(), extensions);
  EXPECT_EQ(LoadStringW(module, IDS_GRIVET_MODULE, text, 64), 0) << "and leave with it";
  EXPECT_TRUE(GrivetModuleEntry(module, DLL_PROCESS_DETACH));
  EXPECT_EQ(AfxExtensionModuleCount(), extensions) << "a second detach releases nothing";
  // Clears the made-up handle so that later tests in this process do not pick it up.
  g_moduleInstance = nullptr;
}

TEST(FrameServices, RegistrationNeedsTheServicesUnderTheirNames)
{
  // Without the command stack in the system registry, registration is skipped, not crashed.
  AcRxObject* stack = acrxSysRegistry()->remove(ACRX_COMMAND_DOCK);
  // The removed object is kept because the same one is put back further down. Going on with null
  // would register a null service under that name.
  ASSERT_NE(stack, nullptr);
  HINSTANCE instance = nullptr;
  const AcRxCommandEntry commands[] = {{L"G", L"_X", L"X", 1, [] {}, nullptr, -1}};
  AcRxArxApp app(instance, {commands, {}, {}});
  // The message still answers kRetOK when the service is absent, so the lookup below is what shows
  // that nothing was registered.
  EXPECT_EQ(app.DispatchAppMsg(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(AcEdCommandStack::instance().lookupGlobalCmd(L"_X"), nullptr);
  acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, stack);
  // The same application object gets the message a second time: the skipped attempt must not have
  // marked its commands as registered.
  EXPECT_EQ(app.DispatchAppMsg(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_NE(AcEdCommandStack::instance().lookupGlobalCmd(L"_X"), nullptr);
  // Unloading takes "_X" off the shared command stack again, so the test leaves no command behind.
  app.DispatchAppMsg(AcRx::kUnloadAppMsg, nullptr);
  EXPECT_EQ(AcEdCommandStack::instance().lookupGlobalCmd(L"_X"), nullptr);
}

}  // namespace
