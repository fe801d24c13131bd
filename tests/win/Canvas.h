#pragma once
// A memory device context over a small picture, for tests that look at pixels.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "afx/CDC.h"

constexpr COLORREF kBackground = RGB(1, 2, 3);

// Drawing goes into a picture of the given size, filled with kBackground first.
class Canvas {
 public:
  Canvas(int width, int height)
  {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, kBackground);
    m_width = width;
    m_height = height;
  }
  ~Canvas() { dc.SelectObject(old); }
  // The picture as rows of letters: each colour in `names`, '.' for the background, '?' else.
  std::vector<std::string> rows(const std::map<char, COLORREF>& names) const
  {
    std::vector<std::string> out;
    for (int y = 0; y < m_height; ++y) {
      std::string row;
      for (int x = 0; x < m_width; ++x) {
        COLORREF c = dc.GetPixel(x, y);
        char letter = c == kBackground ? '.' : '?';
        for (const auto& [name, color] : names)
          if (color == c)
            letter = name;
        row += letter;
      }
      out.push_back(row);
    }
    return out;
  }
  // The smallest rectangle holding every pixel of the colour (empty when there is none).
  CRect boundsOf(COLORREF color) const
  {
    CRect box(m_width, m_height, 0, 0);
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (dc.GetPixel(x, y) == color)
          box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                      std::max<int>(box.bottom, y + 1));
    return box.left >= box.right ? CRect() : box;
  }
  int count(COLORREF color) const
  {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        n += dc.GetPixel(x, y) == color ? 1 : 0;
    return n;
  }
  CDC dc;
  CBitmap bitmap;

 private:
  CBitmap* old = nullptr;
  int m_width = 0;
  int m_height = 0;
};

