#pragma once
// The registered-commands stack: commands of loaded applications by group, global and local name.

#include <memory>
#include <string>
#include <vector>

#include "db/acadstrc.h"
#include "rx/rxapp.h"
#include "rx/rxobject.h"

// Command flags.
inline constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x0;
inline constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x1;  // may start while another command is active
inline constexpr Adesk::Int32 ACRX_CMD_USEPICKSET = 0x2;
inline constexpr Adesk::Int32 ACRX_CMD_NORESOURCE = 0x200000;  // no resource module for the command

class AcEdCommand {
 public:
  const ACHAR* groupName() const { return m_group.c_str(); }
  const ACHAR* globalName() const { return m_global.c_str(); }
  const ACHAR* localName() const { return m_local.c_str(); }
  Adesk::Int32 commandFlags() const { return m_flags; }
  AcRxFunctionPtr functionAddr() const { return m_handler; }
  HINSTANCE resourceHandle() const { return m_resource; }
  int functionCode() const { return m_functionCode; }

 private:
  friend class AcEdCommandStack;
  std::wstring m_group;
  std::wstring m_global;
  std::wstring m_local;
  Adesk::Int32 m_flags = 0;
  AcRxFunctionPtr m_handler = nullptr;
  AcEdUIContext* m_uiContext = nullptr;
  int m_functionCode = -1;
  HINSTANCE m_resource = nullptr;
};

class AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);
  static AcEdCommandStack& instance();

  // eDuplicateKey when the group already holds the global name, eInvalidInput for empty names.
  Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName,
                               const ACHAR* localName, Adesk::Int32 flags, AcRxFunctionPtr handler,
                               AcEdUIContext* uiContext = nullptr, int functionCode = -1,
                               HINSTANCE resourceHandle = nullptr,
                               AcEdCommand** command = nullptr);
  Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName);
  Acad::ErrorStatus removeGroup(const ACHAR* groupName);

  // Names compare without regard to case. The newest group wins when names repeat.
  AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) const;
  AcEdCommand* lookupLocalCmd(const ACHAR* localName) const;

  // Every command, grouped, groups in the order they were first used.
  std::vector<const AcEdCommand*> commands() const;
  std::size_t size() const { return m_commands.size(); }

 private:
  AcEdCommandStack() = default;
  std::vector<std::unique_ptr<AcEdCommand>> m_commands;
};
