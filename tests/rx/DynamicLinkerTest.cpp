/*
 * Loads and unloads real module files through acrxDynamicLinker in a running host. start() brings
 * the host up with the modules it is given, after which tests call loadModule and unloadModule
 * themselves. The effects are seen in three places: the text the modules print, the commands
 * registered under their group, and whether the system still has the file mapped. takeOutput hands
 * over what was printed since the last take, so its calls divide the output into phases.
 */
#include <dlfcn.h>

#include <gmock/gmock.h>

#include "ed/AcEdCommandStack.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/textconv.h"
#include "support/HostFixture.h"

using ::testing::HasSubstr;

namespace {

class DynamicLinkerTest : public HostFixture {
 protected:
  static std::wstring path(const char* file) { return fromUtf8(binPath(file)); }

  // RTLD_NOLOAD finds a file that is already mapped without loading it. A successful call still
  // adds a reference, which dlclose gives back; otherwise the check itself would keep the module
  // mapped.
  static bool stillMapped(const char* file)
  {
    void* handle = dlopen(binPath(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
      dlclose(handle);
    return handle != nullptr;
  }

  static int commandsOf(const wchar_t* group)
  {
    int n = 0;
    for (const AcEdCommand* c : AcEdCommandStack::instance().commands())
      n += std::wstring(c->groupName()) == group;
    return n;
  }
};

TEST_F(DynamicLinkerTest, LoadAttachesChecksAndInitialises_UnloadReversesAndReleasesTheModule)
{
  start({binPath("echo_module.arx")});
  // The entry point is called with 1 on attaching, then message 1 initialises the application and
  // message 3 announces the open document.
  EXPECT_EQ(takeOutput(), "\necho: entry 1\necho: message 1\necho: message 3 with 1 documents");
  EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 1) << "the empty slot of the table is skipped";
  ASSERT_EQ(acrxDynamicLinker->modules().size(), 1u);
  EXPECT_TRUE(acrxDynamicLinker->modules()[0].unlockable);

  std::wstring error;
  // The name is given in capitals, so the lookup must ignore case.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"ECHO_MODULE.ARX", &error)) << toUtf8(error);
  // Unloading runs the other way: message 2, then the entry point with 0, and the static objects
  // go last, when the file is closed.
  EXPECT_EQ(takeOutput(), "\necho: message 2\necho: entry 0\necho: static objects destroyed");
  EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 0);
  EXPECT_FALSE(stillMapped("echo_module.arx")) << "closing must destroy the module's static objects";
}

TEST_F(DynamicLinkerTest, LoadingUnloadingAndLoadingAgainRegistersTheCommandsOnceEachTime)
{
  start({binPath("echo_module.arx")});
  // Each round ends with the module loaded again. A command left over from an earlier round would
  // make the count 2.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 1);
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"echo_module.arx"));
    EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 0);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(path("echo_module.arx")));
  }
  EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 1);
}

struct Refusal {
  const char* file;
  const char* why;
};

class RefusedModuleTest : public DynamicLinkerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedModuleTest, IsRefusedWithAClearMessageAndLeavesNothingBehind)
{
  // A good module is loaded first, so a count of 1 afterwards shows both that the refused file
  // left no record and that its neighbour was not disturbed.
  start({binPath("echo_module.arx")});
  std::wstring error;
  EXPECT_FALSE(acrxDynamicLinker->loadModule(path(GetParam().file), &error));
  EXPECT_THAT(toUtf8(error), HasSubstr(GetParam().why));
  EXPECT_EQ(acrxDynamicLinker->modules().size(), 1u);
  EXPECT_FALSE(stillMapped(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Modules, RefusedModuleTest,
                         ::testing::Values(Refusal{"old_version_module.arx", "built for interface version 100000"},
                                           Refusal{"entryless_module.arx", "is not an application module"},
                                           Refusal{"missing_module.arx", "Cannot find the module"}),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                           std::string name = refusal.param.file;
                           // Test names may not contain a dot, so the extension is cut off:
                           // old_version_module.arx becomes old_version_module.
                           return name.substr(0, name.find('.'));
                         });

TEST_F(DynamicLinkerTest, ALoadedModuleIsNotLoadedTwice)
{
  start({binPath("echo_module.arx")});
  std::wstring error;
  EXPECT_FALSE(acrxDynamicLinker->loadModule(path("echo_module.arx"), &error));
  EXPECT_THAT(toUtf8(error), HasSubstr("already loaded"));
  EXPECT_EQ(acrxDynamicLinker->modules().size(), 1u);
  EXPECT_EQ(commandsOf(L"ECHO_GROUP"), 1);
}

TEST_F(DynamicLinkerTest, AModuleOfAnotherVersionIsDetachedBeforeItGetsAnyMessage)
{
  start({binPath("echo_module.arx")});
  // Discards what the echo module printed on loading, leaving only the old module's lines for the
  // comparison below.
  takeOutput();
  EXPECT_FALSE(acrxDynamicLinker->loadModule(path("old_version_module.arx")));
  // No message line stands between attach and detach, so the version was checked before the
  // application was initialised.
  EXPECT_EQ(takeOutput(), "\nold: entry 1\nold: entry 0");
}

TEST_F(DynamicLinkerTest, AModuleThatDidNotRegisterAsUnlockableStaysLoaded)
{
  start({binPath("locked_module.arx")});
  std::wstring error;
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(L"locked_module.arx", &error));
  EXPECT_THAT(toUtf8(error), HasSubstr("cannot be unloaded"));
  EXPECT_TRUE(acrxDynamicLinker->isLoaded(L"locked_module.arx"));
}

TEST_F(DynamicLinkerTest, ModuleFileNameComesFromTheLoader)
{
  start({binPath("echo_module.arx")});
  auto modules = acrxDynamicLinker->modules();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(toUtf8(modules[0].path), binPath("echo_module.arx"));
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 0), 0u);
}

}  // namespace
