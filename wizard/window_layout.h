#pragma once
// Where the wizard window's own parts stand, in twips: the banner, the page
// frames, the rule above the buttons and Back / Next / Cancel. The window's
// controls are placed from these, and its painted first frame draws them at
// the same places.

namespace wizard::layout {

struct TwipsBox {
    float left;
    float top;
    float width;
    float height;
};

// The window's inner height and the Cancel button, whose right edge the
// window's width follows.
inline constexpr float kClientHeight = 5295.0f;
inline constexpr float kCommand2Left = 3720.0f;
inline constexpr float kCommand2Width = 1215.0f;

// Image1, the side banner, in its sunken border of two pixels.
inline constexpr TwipsBox kBanner{0, 0, 705, 5310};
inline constexpr int kBannerBorder = 2;
// StageF(i), every page's frame.
inline constexpr TwipsBox kFrame{840, 120, 4095, 4455};
// Line1(0) and Line1(1): the etched rule above the buttons, shadow then
// highlight, as two lines of one pixel between these points.
inline constexpr float kRuleLeft = 840;
inline constexpr float kRuleRight = 4920;
inline constexpr float kRuleShadowY = 4680;
inline constexpr float kRuleHighlightY = 4695;

// Command1(0), Command1(1) and Command2, in their creation (tab) order.
inline constexpr int kButtonCount = 3;
inline constexpr TwipsBox kButtons[kButtonCount] = {
    {960, 4800, 1215, 375}, {2280, 4800, 1215, 375}, {kCommand2Left, 4800, kCommand2Width, 375}};
inline constexpr const char* kButtonCaptions[kButtonCount] = {"< &Back", "&Next >", "&Cancel"};
// Back and Next take Enter as Space; Cancel does not.
inline constexpr bool kButtonAutoDefault[kButtonCount] = {true, true, false};

}  // namespace wizard::layout
