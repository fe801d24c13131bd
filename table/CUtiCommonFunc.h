#pragma once
// The plug-in's utilities: a settings store over the registry, the command line, and operations
// on block definitions that several features share.

#include <string>
#include <vector>

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbEntity;
class AcDbObjectId;

class CUtiCommonFunc {
 public:
  CUtiCommonFunc() = default;
  virtual ~CUtiCommonFunc() = default;

  // ---- Settings, below HKEY_CURRENT_USER\software\<settings key>\<section> ----------------
  void SetSettingsKey(const wchar_t* key);
  int ReadSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue) const;
  std::wstring ReadSettingString(const wchar_t* section, const wchar_t* name,
                                 const wchar_t* defaultValue) const;
  bool WriteSettingInt(const wchar_t* section, const wchar_t* name, int value) const;
  // A null name deletes the whole section; a null text deletes the value.
  bool WriteSettingString(const wchar_t* section, const wchar_t* name, const wchar_t* text) const;

  // ---- Command line ------------------------------------------------------------------------
  // Queues the text as typed input on the current document, with command echo off meanwhile.
  static void SendCommandString(const wchar_t* text);
  // Prints the message (when not empty), then queues ESC.
  static void CancelWithMessage(const wchar_t* message);

  // ---- Drawing database (null database: the working database) ---------------------------
  static AcDbObjectId AppendToCurrentSpace(AcDbEntity* entity);
  static AcDbObjectId FindBlockId(const wchar_t* name, AcDbDatabase* database = nullptr);
  static AcDbBlockTableRecord* OpenBlockByName(const wchar_t* name, int openMode,
                                               AcDbDatabase* database = nullptr);
  static bool NamesOfBlocks(std::vector<std::wstring>& names, AcDbDatabase* database = nullptr);
  static bool DeleteBlockAndReferences(const wchar_t* name, AcDbDatabase* database = nullptr);
  static bool EraseObject(const AcDbObjectId& id);

  // ---- Text --------------------------------------------------------------------------------
  // Splits at every separator; false (and the whole text as the one piece) when there is none.
  static bool SplitText(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& pieces);

 private:
  std::wstring m_settingsKey;
};
