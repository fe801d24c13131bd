#pragma once
// Result codes, result-buffer types and the result buffer of the editor's programming interface.

#include <cstdint>

#include "db/adsname.h"
#include "rx/adesk.h"

// Results of editor calls.
inline constexpr int RTNORM = 5100;
inline constexpr int RTNONE = 5000;
inline constexpr int RTERROR = -5001;
inline constexpr int RTCAN = -5002;
inline constexpr int RTREJ = -5003;
inline constexpr int RTFAIL = -5004;
inline constexpr int RTKWORD = -5005;
inline constexpr int RTINPUTTRUNCATED = -5008;

// Types of values in a result buffer.
inline constexpr short RTREAL = 5001;
inline constexpr short RTPOINT = 5002;
inline constexpr short RTSHORT = 5003;
inline constexpr short RTSTR = 5005;
inline constexpr short RTENAME = 5006;
inline constexpr short RTPICKS = 5007;
inline constexpr short RT3DPOINT = 5009;
inline constexpr short RTLONG = 5010;
inline constexpr short RTDXF0 = 5020;  // DXF group 0: the entity type in a selection filter

using ads_real = double;
using ads_point = ads_real[3];
using ads_pointp = ads_real*;

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  std::int64_t rlname[2];
  Adesk::Int32 rlong;
};

struct resbuf {
  resbuf* rbnext = nullptr;
  short restype = 0;
  ads_u_val resval{};
};

// Builds a chain from (type, value) pairs ended by 0. Strings are copied.
resbuf* acutBuildList(int type, ...);
resbuf* acutNewRb(int type);
// Frees a whole chain, strings included.
int acutRelRb(resbuf* chain);
