#pragma once
// A cell's text. Most cells of a large table hold a word or a number: up to kShort characters
// are kept inside the cell record itself, longer texts on the heap, shared by the copies of
// the record (undo keeps a copy of every table it may give back) since a text never changes
// in place, only gets replaced.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <string_view>

namespace dbtable {

class CellText {
 public:
  static constexpr std::size_t kShort = 5;

  CellText() { m_short[0] = 0; }
  CellText(std::wstring_view text) { assign(text); }  // NOLINT(google-explicit-constructor): a text is a text
  CellText(const wchar_t* text) : CellText(std::wstring_view(text)) {}
  CellText(const std::wstring& text) : CellText(std::wstring_view(text)) {}
  CellText(const CellText& other) : m_size(other.m_size)
  {
    if (isLong()) {
      m_long = other.m_long;
      m_long->refs.fetch_add(1, std::memory_order_relaxed);
    } else {
      std::memcpy(m_short, other.m_short, sizeof m_short);
    }
  }
  CellText(CellText&& other) noexcept : m_size(other.m_size)
  {
    std::memcpy(m_short, other.m_short, sizeof m_short);  // the pointer too, when long
    other.m_size = 0;
    other.m_short[0] = 0;
  }
  CellText& operator=(const CellText& other)
  {
    if (this != &other) {
      CellText copy(other);
      swap(copy);
    }
    return *this;
  }
  CellText& operator=(CellText&& other) noexcept
  {
    CellText moved(std::move(other));
    swap(moved);
    return *this;
  }
  CellText& operator=(std::wstring_view text)
  {
    CellText made(text);
    swap(made);
    return *this;
  }
  CellText& operator=(const std::wstring& text) { return *this = std::wstring_view(text); }
  CellText& operator=(const wchar_t* text) { return *this = std::wstring_view(text); }
  ~CellText() { release(); }

  bool empty() const { return m_size == 0; }
  std::size_t size() const { return m_size; }
  const wchar_t* c_str() const { return isLong() ? m_long->text() : m_short; }
  operator std::wstring_view() const { return {c_str(), m_size}; }  // NOLINT(google-explicit-constructor)
  std::wstring str() const { return std::wstring(c_str(), m_size); }
  void clear() { *this = CellText(); }
  // What the text holds outside the record, whoever shares it.
  std::size_t bytesOnHeap() const { return isLong() ? sizeof(Long) + (m_size + 1) * sizeof(wchar_t) : 0; }

  friend bool operator==(const CellText& a, const CellText& b) { return std::wstring_view(a) == std::wstring_view(b); }
  friend bool operator==(const CellText& a, std::wstring_view b) { return std::wstring_view(a) == b; }
  friend bool operator==(const CellText& a, const std::wstring& b) { return std::wstring_view(a) == b; }

 private:
  // The characters and a terminating null follow the count of the records that share them.
  struct Long {
    std::atomic<std::size_t> refs;
    wchar_t* text() { return reinterpret_cast<wchar_t*>(this + 1); }
  };

  bool isLong() const { return m_size > kShort; }
  void assign(std::wstring_view text)
  {
    m_size = text.size();
    if (!isLong()) {
      std::memset(m_short, 0, sizeof m_short);
      std::wmemcpy(m_short, text.data(), text.size());
      return;
    }
    void* memory = ::operator new(sizeof(Long) + (text.size() + 1) * sizeof(wchar_t));
    m_long = new (memory) Long{1};
    std::wmemcpy(m_long->text(), text.data(), text.size());
    m_long->text()[text.size()] = 0;
  }
  void release()
  {
    if (isLong() && m_long->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      m_long->~Long();
      ::operator delete(m_long);
    }
  }
  void swap(CellText& other) noexcept
  {
    wchar_t held[kShort + 1];
    std::memcpy(held, m_short, sizeof held);
    std::memcpy(m_short, other.m_short, sizeof held);
    std::memcpy(other.m_short, held, sizeof held);
    std::swap(m_size, other.m_size);
  }

  union {
    wchar_t m_short[kShort + 1];
    Long* m_long;
  };
  std::size_t m_size = 0;
};

}  // namespace dbtable
