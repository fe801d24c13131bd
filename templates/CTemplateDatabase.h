#pragma once
// The template database: one drawing file (named *.db by convention) in which every template is
// a named block with one reference at the origin of model space. Nothing keeps the file open
// between commands: each reads it into a side database, works on it, saves it and deletes it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "table/CUtiCommonFunc.h"

class AcDbDatabase;

class CTemplateDatabase {
 public:
  CTemplateDatabase();

  // The stored path ("DBLocation" of section "Grivet"); empty when none was stored.
  std::wstring ReadTemplateDbLocation() const;
  bool WriteTemplateDbLocation(const std::wstring& path) const;

  static bool TemplateDbExists(const std::wstring& path);
  // The system's file dialog; nothing when the person cancels. A new name is how a new
  // template database is made, so the file need not exist.
  static std::optional<std::wstring> ChooseTemplateDbFile();
  // A new database with the default drawing content and no template, saved at once. A file
  // that cannot be written is reported to the person; false then.
  static bool CreateEmptyTemplateDb(const std::wstring& path);
  // The file read into a side database that keeps other writers out while it lives; null when
  // it cannot be read (the callers tell the person in their own words, with the file and the
  // reader's reason from *why).
  static std::unique_ptr<AcDbDatabase> OpenTemplateDb(const std::wstring& path, std::wstring* why = nullptr);
  // Saves the side database over its file; a failure is reported to the person and leaves
  // the file as it was.
  static bool SaveTemplateDb(AcDbDatabase& side, const std::wstring& path);

  // The template names, in block-table order.
  static std::vector<std::wstring> ListTemplates(AcDbDatabase& side);
  // Stores the source database's model space as the template `name` (replacing a template of
  // that name in any letter case) and saves the file. The source is deleted.
  static bool AddTemplate(const std::wstring& path, const std::wstring& name, std::unique_ptr<AcDbDatabase> source);
  // The template's one reference in model space, which the open dialog shows; null when the
  // template has none or several.
  static AcDbObjectId PreviewReference(AcDbDatabase& side, const std::wstring& name);

 private:
  CUtiCommonFunc m_settings;
};

inline constexpr const wchar_t* kCantReadTemplateDb = L"Can't read the template database!";
inline constexpr const wchar_t* kCantSaveTemplateDb = L"Can't save the template database!";

// The second line of those messages: the file and why it failed ("PATH: the file is empty.").
std::wstring TemplateDbFailure(const std::wstring& path, const std::wstring& why);
