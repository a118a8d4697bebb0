#pragma once
// The category check boxes of the Random page: box n (Tag n) switches the parameters whose
// category tag is n; box 26 switches every entry. Each sits on one tab of the inner pages.

#include <array>

namespace vexmora {

struct CategoryBox {
  int tag;
  const char* caption;
  const char* tab;
};

inline constexpr int kCategoryCount = 25;
inline constexpr int kOnOffTag = 26;

inline constexpr std::array<const char*, 6> kCategoryTabs = {"Edit - Basic", "Edit - Pitch",      "Edit - Filter",
                                                             "Edit - Amp",   "Edit - Common LFO", "All"};

inline constexpr std::array<CategoryBox, 26> kCategoryBoxes = {{
    {1, "Program - Basic", "Edit - Basic"}, {2, "OSC - Basic", "Edit - Basic"},
    {3, "Velozone", "Edit - Basic"},        {4, "Controller", "Edit - Basic"},
    {5, "OSC1 P.Mod", "Edit - Pitch"},      {6, "OSC2 P.Mod", "Edit - Pitch"},
    {7, "Pitch EG", "Edit - Pitch"},        {8, "Filter1", "Edit - Filter"},
    {9, "Filter1 Mod", "Edit - Filter"},    {10, "Filter1 LFO Mod", "Edit - Filter"},
    {11, "Filter1 EG", "Edit - Filter"},    {12, "Filter2", "Edit - Filter"},
    {13, "Filter2 Mod", "Edit - Filter"},   {14, "Filter2 LFO Mod", "Edit - Filter"},
    {15, "Filter2 EG", "Edit - Filter"},    {16, "Amp1 Level/Pan", "Edit - Amp"},
    {17, "Amp1 Mod", "Edit - Amp"},         {18, "Amp1 EG", "Edit - Amp"},
    {19, "Amp2 Level/Pan", "Edit - Amp"},   {20, "Amp2 Mod", "Edit - Amp"},
    {21, "Amp2 EG", "Edit - Amp"},          {22, "OSC1 LFO1", "Edit - Common LFO"},
    {23, "OSC1 LFO2", "Edit - Common LFO"}, {24, "OSC2 LFO1", "Edit - Common LFO"},
    {25, "OSC2 LFO2", "Edit - Common LFO"}, {26, "On/Off", "All"},
}};

}  // namespace vexmora
