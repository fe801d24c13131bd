#pragma once
// Documents (open drawings) and the document manager: the current document, document locks,
// command strings queued as typed input, and the stack of current resource modules.

#include <memory>
#include <string>
#include <vector>

#include "db/acadstrc.h"
#include "rx/adesk.h"
#include "win/windef.h"

class AcDbDatabase;

namespace AcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
}  // namespace AcAp

class AcApDocument {
 public:
  AcDbDatabase* database() const { return m_database.get(); }
  // The drawing's file, or empty for a drawing never saved.
  const std::wstring& fileName() const { return m_fileName; }
  void setFileName(std::wstring path) { m_fileName = std::move(path); }
  // "Drawing1.dxf" for a new drawing, else the file's name.
  std::wstring docTitle() const;
  int lockCount() const { return m_lockCount; }

 private:
  friend class AcApDocManager;
  std::unique_ptr<AcDbDatabase> m_database;
  std::wstring m_fileName;
  std::wstring m_untitledName;
  int m_lockCount = 0;
  bool m_lockStep = false;  // the outermost lock began a step of undo
};

class AcApDocManager {
 public:
  static AcApDocManager& instance();

  AcApDocument* CurrentDocument() const { return m_current; }
  // Locks are counted; every lock must be released by ReleaseDocumentLock. Outside a command,
  // what changes under the outermost lock is one step of undo named `globalCommandName`
  // ("GROUP" without one).
  Acad::ErrorStatus LockDocument(AcApDocument* document, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* globalCommandName = nullptr,
                                 const ACHAR* localCommandName = nullptr, bool prompt = true);
  Acad::ErrorStatus ReleaseDocumentLock(AcApDocument* document);
  // The text is read as typed input after the current handler returns; a lone ESC (27) cancels
  // the active command.
  Acad::ErrorStatus QueueCommandString(AcApDocument* document, const ACHAR* text,
                                       bool activate = true, bool wrapUpInactiveDoc = false,
                                       bool echoString = true);
  int OpenDocumentCount() const { return static_cast<int>(m_documents.size()); }

  // Makes a module's resources current; RestoreResources puts back exactly what this replaced.
  void UseModuleResources(HINSTANCE module);
  void RestoreResources();
  HINSTANCE currentResourceModule() const;
  std::size_t resourceScopeDepth() const { return m_resourceStack.size(); }

  // ---- The editor's side ------------------------------------------------------------------
  // Opens a drawing as a new current document and tells every loaded module (message 3).
  AcApDocument* addDocument(std::unique_ptr<AcDbDatabase> database, std::wstring fileName);
  // Tells every module (message 4) while the document still counts, then closes it.
  void closeDocument(AcApDocument* document);
  void setCurrentDocument(AcApDocument* document);
  const std::vector<std::unique_ptr<AcApDocument>>& documents() const { return m_documents; }

 private:
  AcApDocManager() = default;
  std::vector<std::unique_ptr<AcApDocument>> m_documents;
  AcApDocument* m_current = nullptr;
  std::vector<HINSTANCE> m_resourceStack;
  int m_untitledCounter = 0;
};

inline AcApDocManager* acDocManagerPtr() { return &AcApDocManager::instance(); }
#define acDocManager acDocManagerPtr()
