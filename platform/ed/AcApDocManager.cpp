/*
 * Keeps the open drawings and which of them is current, and ties document locks to the editor's
 * undo steps. The manager owns the documents, and changing the current one also changes the host's
 * working database, so the two stay together. Opening and closing make the document current before
 * telling the loaded modules, so their handlers work on the right drawing. Queued text goes on to
 * the one editor, whichever document was named.
 */
#include "ed/AcApDocManager.h"

#include <algorithm>
#include <filesystem>

#include "db/AcDbDatabase.h"
#include "db/AcDbUndoRecord.h"
#include "ed/Editor.h"
#include "ed/EditorTestApi.h"
#include "rx/AcRxDynamicLinker.h"

std::wstring AcApDocument::docTitle() const
{
  if (m_fileName.empty())
    return m_untitledName;
  return std::filesystem::path(m_fileName).filename().wstring();
}

AcApDocManager& AcApDocManager::instance()
{
  // Never deleted, so it can still be used while other static objects are destroyed at exit.
  static AcApDocManager* manager = new AcApDocManager;
  return *manager;
}

Acad::ErrorStatus AcApDocManager::LockDocument(AcApDocument* document, AcAp::DocLockMode, const ACHAR* globalCommandName,
                                               const ACHAR*, bool)
{
  if (document == nullptr)
    return Acad::eNullObjectPointer;
  // Outside a command, what is changed under the outermost lock is one step of undo.
  if (document->m_lockCount++ == 0 && Editor::instance().commandDepth() == 0) {
    document->m_lockStep = true;
    // Named as the caller says: the button or menu item the person chose.
    const bool named = globalCommandName != nullptr && *globalCommandName != L'\0';
    acdbBeginUndoStep(named ? globalCommandName : L"GROUP");
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::ReleaseDocumentLock(AcApDocument* document)
{
  if (document == nullptr || document->m_lockCount == 0)
    return Acad::eNotApplicable;
  if (--document->m_lockCount == 0 && document->m_lockStep) {
    // Left set, it would make a later lock taken inside a command end a step that it never began.
    document->m_lockStep = false;
    Editor::instance().endUndoStep();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::QueueCommandString(AcApDocument* document, const ACHAR* text,
                                                     bool, bool, bool)
{
  if (document == nullptr || text == nullptr)
    return Acad::eInvalidInput;
  Editor::instance().queueInput(text);
  return Acad::eOk;
}

void AcApDocManager::UseModuleResources(HINSTANCE module) { m_resourceStack.push_back(module); }

void AcApDocManager::RestoreResources()
{
  // A restore without a matching use is ignored.
  if (!m_resourceStack.empty())
    m_resourceStack.pop_back();
}

HINSTANCE AcApDocManager::currentResourceModule() const
{
  return m_resourceStack.empty() ? nullptr : m_resourceStack.back();
}

AcApDocument* AcApDocManager::addDocument(std::unique_ptr<AcDbDatabase> database, std::wstring fileName)
{
  auto document = std::make_unique<AcApDocument>();
  document->m_database = std::move(database);
  document->m_fileName = std::move(fileName);
  // The number goes up for named drawings too: a new drawing opened after one file is
  // Drawing2.dxf.
  document->m_untitledName = L"Drawing" + std::to_wstring(++m_untitledCounter) + L".dxf";
  if (document->m_database)
    document->m_database->disableUndoRecording(false);
  AcApDocument* added = document.get();
  m_documents.push_back(std::move(document));
  setCurrentDocument(added);
  acrxDynamicLinker->sendMessageToAll(AcRx::kLoadDwgMsg);
  return added;
}

void AcApDocManager::closeDocument(AcApDocument* document)
{
  auto it = std::find_if(m_documents.begin(), m_documents.end(),
                         [&](const auto& d) { return d.get() == document; });
  if (it == m_documents.end())
    return;
  setCurrentDocument(document);
  acrxDynamicLinker->sendMessageToAll(AcRx::kUnloadDwgMsg);
  // Handlers of the message may open or close documents, which makes the earlier iterator invalid.
  it = std::find_if(m_documents.begin(), m_documents.end(),
                    [&](const auto& d) { return d.get() == document; });
  // Held until the function returns, so the database is destroyed only after the working database
  // has moved to another document, or to null when none is left.
  std::unique_ptr<AcApDocument> closing = std::move(*it);
  m_documents.erase(it);
  setCurrentDocument(m_documents.empty() ? nullptr : m_documents.back().get());
}

void AcApDocManager::setCurrentDocument(AcApDocument* document)
{
  m_current = document;
  acdbHostApplicationServices()->setWorkingDatabase(document ? document->database() : nullptr);
}

// Sums over all documents, so zero means that none is locked.
int acedDocumentLockCount()
{
  int total = 0;
  for (const auto& document : AcApDocManager::instance().documents())
    total += document->lockCount();
  return total;
}
