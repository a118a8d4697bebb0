/*
 * Keeps the envelopes' row numbers in one constant table, built at the first call and handed out
 * by reference.
 */
#include "EnvelopeRows.h"

#include "EnvelopePoints.h"

namespace vexmora {

const std::vector<EnvelopeRows>& Envelopes() {
  // These numbers must follow the edit table whenever its rows are inserted or moved.
  static const std::vector<EnvelopeRows> envelopes = {
      {kPitchGraph, {141, 142, 143}, {145, 146, 147}, -99, 144},
      {kFilterGraph, {233, 234, 235, 236, 237}, {239, 240, 241, 242}, -99, 238},
      {kFilterGraph, {334, 335, 336, 337, 338}, {340, 341, 342, 343}, -99, 339},
      {kAmpGraph, {398, 399, 400, 401}, {403, 404, 405, 406}, 0, 402},
      {kAmpGraph, {461, 462, 463, 464}, {466, 467, 468, 469}, 0, 465},
  };
  return envelopes;
}

}  // namespace vexmora
