/*
 * Supplies the node lists of the two group trees as flat sequences in display order, where the
 * level of each node and its position give the nesting. One builder makes both lists and takes the
 * single text in which they differ. Each list is built on the first call of its accessor and then
 * kept, so callers share one constant object.
 */
#include "GroupOutline.h"

namespace vexmora {

namespace {

// A node belongs under the nearest earlier node of a lower level, so moving a line can change its
// parent. Endings such as "f1" and "f2" keep alike groups apart: FindGroupRow goes by text alone,
// and two equal texts would lead to the same row.
std::vector<OutlineNode> Outline(const char* filter1Eg) {
  const std::string sep = OutlineSeparator();
  return {
      {0, "Edit - Basic"},
      {1, "Program - Basic"},
      {1, "OSC - Basic"},
      {2, "OSC1 Multisample"},
      {2, "OSC2 Multisample"},
      {1, "Velozone"},
      {1, "Controller"},
      {0, "Edit - Pitch"},
      {1, "OSC1 P.Mod"},
      {2, "Pitch p1"},
      {2, "Pitch EG1"},
      {2, "Portamento p1"},
      {2, "LFO 1/2 p1"},
      {1, "OSC2 P.Mod"},
      {2, "Pitch p2"},
      {2, "Pitch EG2"},
      {2, "Portamento p2"},
      {2, "LFO 1/2 p2"},
      {1, "Pitch EG"},
      {2, "pLevel Modulation"},
      {2, "pTime Modulation"},
      {0, "Edit - Filter"},
      {1, sep},
      {1, "Filter1"},
      {2, "FilterA f1"},
      {2, "FilterB f1"},
      {1, "Filter1 Mod"},
      {2, "Keyboard track f1"},
      {2, "Filter EG1 f1"},
      {2, "Filter A/B Modulation f1"},
      {1, "Filter1 LFO Mod"},
      {2, "LFO2 f1"},
      {2, "LFO1 f1"},
      {1, filter1Eg},
      {2, "Time Modulation f1"},
      {2, "Level Modulation f1"},
      {1, sep},
      {1, "Filter2"},
      {2, "FilterA f2"},
      {2, "FilterB f2"},
      {1, "Filter2 Mod"},
      {2, "Keyboard track f2"},
      {2, "Filter EG1 f2"},
      {2, "Filter A/B Modulation f2"},
      {1, "Filter2 LFO Mod"},
      {2, "LFO2 f2"},
      {2, "LFO1 f2"},
      {1, "Filter2 EG"},
      {2, "Time Modulation f2"},
      {2, "Level Modulation f2"},
      {1, sep},
      {0, "Edit - Amp"},
      {1, sep},
      {1, "Amp1 Level/Pan"},
      {1, "Amp1 Mod"},
      {2, "Keyboard Track a1"},
      {2, "Amp Modulation a1"},
      {2, "LFO 1/2 a1"},
      {1, "Amp1 EG"},
      {2, "Level Modulation a1"},
      {2, "Time Modulation a1"},
      {1, sep},
      {1, "Amp2 Level/Pan"},
      {1, "Amp2 Mod"},
      {2, "Keyboard Track a2"},
      {2, "Amp Modulation a2"},
      {2, "LFO 1/2 a2"},
      {1, "Amp2 EG"},
      {2, "Level Modulation a2"},
      {2, "Time Modulation a2"},
      {1, sep},
      {0, "Edit - Common LFO"},
      {1, sep},
      {1, "OSC1 LFO1"},
      {2, "Freq Mod  c1"},
      {2, "Freq Midi/Tempo sync c1"},
      {1, "OSC1 LFO2"},
      {2, "Freq Mod c2"},
      {2, "Freq Midi/Tempo sync c2"},
      {1, sep},
      {1, "OSC2 LFO1"},
      {2, "Freq Mod c3"},
      {2, "Freq Midi/Tempo sync c3"},
      {1, "OSC2 LFO2"},
      {2, "Freq Mod c4"},
      {2, "Freq Midi/Tempo sync c4"},
      {1, sep},
      {0, "Edit - Routing"},
      {1, "OSC1 Routing"},
      {1, "OSC2 Routing"},
  };
}

}  // namespace

const std::string& OutlineSeparator() {
  // The parentheses matter: with braces, 47 would be taken as a character and the string would
  // have two characters, not 47.
  static const std::string sep(47, '-');
  return sep;
}

// An exact comparison, so a run of 46 hyphens or one with a space after it is an ordinary node.
bool IsOutlineSeparator(const std::string& text) { return text == OutlineSeparator(); }

const std::vector<OutlineNode>& EditTreeOutline() {
  static const std::vector<OutlineNode> outline = Outline("Filter1EG");
  return outline;
}

const std::vector<OutlineNode>& RandomTreeOutline() {
  // GroupKey turns this spelling and the edit page's into the same "Filter1EG", so both find the
  // same row.
  static const std::vector<OutlineNode> outline = Outline("Filter1 EG");
  return outline;
}

}  // namespace vexmora
