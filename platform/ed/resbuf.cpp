/*
 * Builds and frees linked chains of result buffers. A node's type code alone decides which union
 * member is in use, both when acutBuildList reads its variable arguments and when acutRelRb looks
 * for a string to free, so both go through the same classification. Nodes are counted in a global
 * as they are made and released here.
 */
#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "ed/EditorTestApi.h"
#include "ed/adscodes.h"

namespace {

ACHAR* copyString(const ACHAR* text)
{
  if (text == nullptr)
    return nullptr;
  std::size_t n = std::wcslen(text);
  auto* copy = new ACHAR[n + 1];
  std::wmemcpy(copy, text, n + 1);
  return copy;
}

// The value kind of a type code: DXF group codes follow the file format's ranges.
enum class Kind { Real, Point, Short, String, Name, Long, None };

Kind kindOf(int type)
{
  switch (type) {
  case RTREAL: return Kind::Real;
  case RTPOINT:
  case RT3DPOINT: return Kind::Point;
  case RTSHORT: return Kind::Short;
  case RTSTR: return Kind::String;
  case RTENAME:
  case RTPICKS: return Kind::Name;
  case RTLONG: return Kind::Long;
  default: break;
  }
  // RTDXF0 takes the place of group 0, since a plain 0 would end the argument list of
  // acutBuildList. Codes above it fit no range below and give None.
  if (type >= RTDXF0) {
    int group = type == RTDXF0 ? 0 : type;
    if (group <= 9) return Kind::String;
  }
  if (type >= 0 && type <= 9) return Kind::String;
  if (type >= 10 && type <= 39) return Kind::Point;
  if (type >= 40 && type <= 59) return Kind::Real;
  if (type >= 60 && type <= 79) return Kind::Short;
  if (type >= 90 && type <= 99) return Kind::Long;
  if (type >= 140 && type <= 149) return Kind::Real;
  if (type >= 170 && type <= 179) return Kind::Short;
  if (type >= 300 && type <= 369) return Kind::String;
  if (type >= 1000 && type <= 1009) return Kind::String;
  return Kind::None;
}

long g_liveResbufs = 0;

}  // namespace

long acutLiveResbufCount() { return g_liveResbufs; }

resbuf* acutNewRb(int type)
{
  auto* rb = new resbuf;
  ++g_liveResbufs;
  rb->restype = static_cast<short>(type);
  return rb;
}

resbuf* acutBuildList(int type, ...)
{
  va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int t = type; t != 0; t = va_arg(args, int)) {
    resbuf* rb = acutNewRb(t);
    switch (kindOf(t)) {
    case Kind::Real: rb->resval.rreal = va_arg(args, double); break;
    case Kind::Point: {
      const double* p = va_arg(args, const double*);
      for (int i = 0; i < 3; ++i)
        rb->resval.rpoint[i] = p ? p[i] : 0.0;
      break;
    }
    // A short is promoted to int when passed through the ellipsis, so it has to be read as int.
    case Kind::Short: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
    case Kind::String: rb->resval.rstring = copyString(va_arg(args, const ACHAR*)); break;
    case Kind::Name: {
      const std::int64_t* n = va_arg(args, const std::int64_t*);
      rb->resval.rlname[0] = n ? n[0] : 0;
      rb->resval.rlname[1] = n ? n[1] : 0;
      break;
    }
    case Kind::Long: rb->resval.rlong = va_arg(args, Adesk::Int32); break;
    case Kind::None:
      // This node is not linked yet, so releasing head would miss it; it is deleted and uncounted
      // on its own, then the earlier nodes go.
      delete rb;
      --g_liveResbufs;
      acutRelRb(head);
      va_end(args);
      return nullptr;
    }
    if (tail != nullptr)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  va_end(args);
  return head;
}

int acutRelRb(resbuf* chain)
{
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    // The string must come from new[], and restype must still be the code it was stored under, or
    // the wrong union member is freed.
    if (kindOf(chain->restype) == Kind::String)
      delete[] chain->resval.rstring;
    delete chain;
    --g_liveResbufs;
    chain = next;
  }
  return RTNORM;
}
