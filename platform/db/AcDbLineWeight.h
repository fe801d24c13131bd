/*
 * Makes each drawn weight's enum value its width, so 25 is 0.25 mm, and adds an ordered table and
 * a check for plain integers. The enum, the table and the switch each spell out the same set, so a
 * new weight has to go into all three.
 */
#pragma once
// Line weights in hundredths of a millimetre, and the three special values.

namespace AcDb {
enum LineWeight : int {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  // Negative, so these cannot collide with a width; test for them before using the value as a
  // measure.
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};

// Every valid weight in the editor's usual order: ByLayer, ByBlock, Default, then 0.00 to 2.11 mm.
inline constexpr LineWeight kLineWeights[] = {
    kLnWtByLayer, kLnWtByBlock, kLnWtByLwDefault, kLnWt000, kLnWt005, kLnWt009, kLnWt013,
    kLnWt015, kLnWt018, kLnWt020, kLnWt025, kLnWt030, kLnWt035, kLnWt040, kLnWt050,
    kLnWt053, kLnWt060, kLnWt070, kLnWt080, kLnWt090, kLnWt100, kLnWt106, kLnWt120,
    kLnWt140, kLnWt158, kLnWt200, kLnWt211,
};

inline constexpr bool isValidLineWeight(int weight)
{
  // Matches listed values, not a range: 25 passes, while 26 and -4 give false.
  switch (weight) {
  case kLnWt000: case kLnWt005: case kLnWt009: case kLnWt013: case kLnWt015: case kLnWt018:
  case kLnWt020: case kLnWt025: case kLnWt030: case kLnWt035: case kLnWt040: case kLnWt050:
  case kLnWt053: case kLnWt060: case kLnWt070: case kLnWt080: case kLnWt090: case kLnWt100:
  case kLnWt106: case kLnWt120: case kLnWt140: case kLnWt158: case kLnWt200: case kLnWt211:
  case kLnWtByLayer: case kLnWtByBlock: case kLnWtByLwDefault: return true;
  default: return false;
  }
}
}  // namespace AcDb
