/*
 * Wraps std::vector behind int lengths and indexes, with a growth policy of its own. Single
 * appends call reserveOneMore before adding, so that the policy, not the vector, sets the new
 * capacity. Calls that add or remove elements can invalidate references and iterators taken
 * earlier.
 */
#pragma once
// The interface's growable array. Growth is geometric up to a threshold, then linear, so that
// callers who ask for a small grow length still append in amortised constant time.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class AcArray {
 public:
  // A grow length of zero or less becomes 8. The physical length only reserves room; length()
  // stays 0.
  explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8)
      : m_growLength(initGrowLength > 0 ? initGrowLength : 8)
  {
    if (initPhysicalLength > 0)
      m_items.reserve(static_cast<std::size_t>(initPhysicalLength));
  }

  int length() const { return static_cast<int>(m_items.size()); }
  int growLength() const { return m_growLength; }
  bool isEmpty() const { return m_items.empty(); }

  int append(const T& value)
  {
    reserveOneMore();
    m_items.push_back(value);
    return length() - 1;
  }
  int append(T&& value)
  {
    reserveOneMore();
    m_items.push_back(std::move(value));
    return length() - 1;
  }
  AcArray& append(const AcArray& other)
  {
    for (const T& v : other.m_items)
      append(v);
    return *this;
  }
  AcArray& removeAt(int index)
  {
    // An index out of range is ignored; otherwise later elements move down by one.
    if (index >= 0 && index < length())
      m_items.erase(m_items.begin() + index);
    return *this;
  }
  bool remove(const T& value)
  {
    int index = -1;
    // Only the first equal element goes; later duplicates stay.
    if (!find(value, index))
      return false;
    removeAt(index);
    return true;
  }
  AcArray& removeAll()
  {
    m_items.clear();
    return *this;
  }
  AcArray& setLogicalLength(int n)
  {
    // A negative length counts as 0. Growing adds value-initialised elements, zeros for an int
    // array.
    m_items.resize(static_cast<std::size_t>(std::max(0, n)));
    return *this;
  }

  bool contains(const T& value) const { return std::find(m_items.begin(), m_items.end(), value) != m_items.end(); }
  // index is written only on a match, so after a miss it keeps the caller's value.
  bool find(const T& value, int& index, int start = 0) const
  {
    for (int i = std::max(0, start); i < length(); ++i)
      if (m_items[static_cast<std::size_t>(i)] == value) {
        index = i;
        return true;
      }
    return false;
  }

  // Does not check the index, which must lie in 0 to length() - 1; first() and last() likewise
  // need a non-empty array.
  T& at(int i) { return m_items[static_cast<std::size_t>(i)]; }
  const T& at(int i) const { return m_items[static_cast<std::size_t>(i)]; }
  T& operator[](int i) { return at(i); }
  const T& operator[](int i) const { return at(i); }
  T& first() { return m_items.front(); }
  const T& first() const { return m_items.front(); }
  T& last() { return m_items.back(); }
  const T& last() const { return m_items.back(); }

  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  bool operator==(const AcArray& other) const { return m_items == other.m_items; }

 private:
  void reserveOneMore()
  {
    std::size_t size = m_items.size();
    if (size < m_items.capacity())
      return;
    constexpr std::size_t kThreshold = 0x10000;  // bytes up to which the array doubles
    // With 4-byte elements the cap is 16384: a full array of 100 asks for 200, one of 20000 for
    // 36384. From empty, the grow length decides. The inner max keeps the cap at 1 or more for
    // very large elements.
    std::size_t doubling = std::min(size, std::max<std::size_t>(1, kThreshold / sizeof(T)));
    std::size_t grow = std::max<std::size_t>(static_cast<std::size_t>(m_growLength), doubling);
    m_items.reserve(size + grow);
  }

  std::vector<T> m_items;
  int m_growLength;
};
