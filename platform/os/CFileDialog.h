#pragma once
// The system's file dialog for opening or saving a file, answered by the person.
//
// A person who sees the screen gets a window: the folder's folders and files to pick from (a
// double click opens a folder or takes a file), a file name field, the caller's filters, OK and
// Cancel. Otherwise the dialog is a line of the command line: the person answers with a typed
// line (a path; an empty line accepts the initial file name). Both take the actions
// "file PATH" and "file cancel". A relative path is taken in the dialog's folder:
// the initial folder, else the current folder; naming a folder moves the dialog there and it
// waits for a name. A name without an extension gets the default extension. When the person has
// nothing more to give, the dialog reports that as a failure naming its title and cancels.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/windef.h"

class CWnd;

// Options of the file dialog.
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // save: an existing file needs a Yes
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;  // the folder must exist
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;  // the file must exist
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// The dialog's settings that callers change before DoModal.
struct OPENFILENAMEW {
  HWND hwndOwner = nullptr;
  LPCWSTR lpstrFilter = nullptr;  // pairs of description and pattern, each ended by a null
  DWORD nFilterIndex = 1;          // 1-based
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;  // null: "Open" or "Save As"
  DWORD Flags = 0;
  LPCWSTR lpstrDefExt = nullptr;
};

class CFileDialog {
 public:
  // filter: pairs "description|pattern|" as one text, ended by an extra '|'.
  explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                       CWnd* parent = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;
  virtual ~CFileDialog() = default;

  // IDOK with a chosen file, IDCANCEL otherwise.
  virtual INT_PTR DoModal();

  std::wstring GetPathName() const { return m_path; }  // full path
  std::wstring GetFileName() const;                   // name with extension
  std::wstring GetFileExt() const;                    // extension without the dot
  std::wstring GetFileTitle() const;                  // name without extension
  // The filter's (description, pattern) pairs, in order.
  std::vector<std::pair<std::wstring, std::wstring>> filters() const;

  OPENFILENAMEW m_ofn;

 private:
  std::wstring title() const;
  // What one answer of the person makes of the dialog: a path is accepted, refused or
  // moves the dialog to a folder.
  enum class Outcome { Accepted, Waiting, Cancelled };
  Outcome consider(std::wstring typed);
  bool confirmReplace(const std::wstring& path);
  void showMessage(const std::wstring& text) const;
  // The window form of DoModal (FileDialogWindow.cpp).
  struct Window;
  INT_PTR runWindow();
  static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  bool m_open;
  bool m_windowed = false;  // shown as a window: questions are message boxes
  CWnd* m_parent = nullptr;
  std::wstring m_defaultExtension;
  std::wstring m_initialName;
  std::wstring m_filterText;  // '\0'-separated, what m_ofn.lpstrFilter points at
  std::wstring m_folder;  // where the dialog is, once the person moved it
  std::wstring m_path;
};

// The answer that a person's action gives a waiting file dialog: the text after "file "
// ("cancel" or a path), or nothing when the action is not meant for the file dialog.
std::optional<std::string> fileDialogAnswer(std::string_view action);
