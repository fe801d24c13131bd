#pragma once
// A long array whose copies share its memory in chunks until one of them writes to a chunk:
// the copy of a large table that undo keeps costs a pointer a chunk, and a change then copies
// only the chunks it touches.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace dbtable {

template <typename T, std::size_t N = 64>
class SharedChunks {
 public:
  std::size_t size() const { return m_size; }
  const T& operator[](std::size_t i) const { return (*m_chunks[i / N])[i % N]; }
  // For writing: the chunk becomes this array's own first.
  T& operator[](std::size_t i) { return own(i / N)[i % N]; }

  void assign(std::size_t count, const T& value)
  {
    clear();
    reserve(count);
    for (std::size_t from = 0; from < count; from += N)
      m_chunks.push_back(std::make_shared<Chunk>(std::min(N, count - from), value));
    m_size = count;
  }
  void reserve(std::size_t count) { m_chunks.reserve((count + N - 1) / N); }
  void clear()
  {
    m_chunks.clear();
    m_size = 0;
  }
  void push_back(T value)
  {
    if (m_size % N == 0) {
      m_chunks.push_back(std::make_shared<Chunk>());
      m_chunks.back()->reserve(N);
    }
    own(m_size / N).push_back(std::move(value));
    ++m_size;
  }

  // What this array holds that no copy shares: its chunk pointers, and the chunks it alone has
  // with what `beyond` says an element holds outside itself.
  template <typename Beyond>
  std::size_t bytesHeldAlone(Beyond beyond) const
  {
    std::size_t bytes = m_chunks.capacity() * sizeof(std::shared_ptr<Chunk>);
    for (const std::shared_ptr<Chunk>& chunk : m_chunks)
      if (chunk.use_count() == 1) {
        bytes += chunk->capacity() * sizeof(T);
        for (const T& element : *chunk)
          bytes += beyond(element);
      }
    return bytes;
  }

 private:
  using Chunk = std::vector<T>;
  Chunk& own(std::size_t k)
  {
    std::shared_ptr<Chunk>& chunk = m_chunks[k];
    if (chunk.use_count() > 1)
      chunk = std::make_shared<Chunk>(*chunk);
    return *chunk;
  }

  std::vector<std::shared_ptr<Chunk>> m_chunks;
  std::size_t m_size = 0;
};

}  // namespace dbtable
