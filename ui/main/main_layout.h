#pragma once
// Where every control of the deck sits, in twips. Places inside the control
// strip are relative to the strip; everything else is relative to the window.
#include "state/deck.h"
#include "ui/common/twips.h"

#include <array>

namespace main_layout {

using twips::Place;

inline constexpr Place kWindow{0, 0, 6275, 2150};

inline constexpr Place kDisplayPanel{120, 120, 4360, 880};
inline constexpr Place kBoardBox{140, 360, 3480, 375};
// The time display is not placed by anything else; it is sized so that
// "00:00" scaled to its height still fits its width (four wide cells and
// one narrow one at 22 pixels take 52).
inline constexpr Place kTimeDisplay{3660, 375, 810, 330};
inline constexpr Place kMasterVolumeSlider{4560, 120, 195, 900};
inline constexpr Place kCdVolumeSlider{4755, 120, 195, 900};
inline constexpr Place kLogoBox{5040, 120, 1155, 1170};
inline constexpr Place kArtistLine{120, 1095, 3495, 195};
inline constexpr Place kVolumeCaption{3600, 1095, 540, 195};
inline constexpr Place kVolumeReadout{4200, 1095, 780, 195};
inline constexpr Place kControlStrip{120, 1800, 6060, 240};

// The transport images, in the order of TransportImage.
inline constexpr int kTransportTop = 1380;
inline constexpr int kTransportHeight = 375;
inline constexpr int kTransportWidth = 735;
inline constexpr std::array<int, 8> kTransportLefts{105, 860, 1610, 2360, 3110, 3870, 4640, 5395};

// Label(0..11): the indicators of the display panel, around the board.
inline constexpr std::array<Place, deck::kLabelCount> kIndicators{{
    {165, 150, 420, 180},  // 0 Title
    {600, 150, 420, 180},  // 1 Track
    {165, 780, 600, 180},  // 2 Elapsed
    {780, 780, 720, 180},  // 3 Remaining
    {1500, 780, 780, 180}, // 4 From Start
    {2295, 780, 600, 180}, // 5 To End
    {1095, 150, 540, 180}, // 6 Repeat
    {1635, 150, 330, 180}, // 7 One
    {1980, 150, 570, 180}, // 8 Shuffle
    {3000, 780, 390, 180}, // 9 Stop
    {3420, 780, 450, 180}, // 10 Pause
    {2565, 150, 660, 180}, // 11 Program
}};

// driveIndicator(1..4) with their frames Shape2(1..4); index 0 unused.
inline constexpr std::array<Place, deck::kDriveIndicators + 1> kDriveIndicatorPlaces{{
    {0, 0, 0, 0},
    {3690, 150, 180, 180},
    {3885, 150, 180, 180},
    {4080, 150, 180, 180},
    {4275, 150, 180, 180},
}};

// The strip's captions buttons(0..7).
struct Caption {
    int left;
    int top;
    int width;
};
inline constexpr std::array<Caption, 8> kStripCaptions{{
    {35, 10, 330},
    {440, 10, 345},
    {860, 10, 420},
    {1350, 10, 390},
    {1820, 10, 260},
    {2140, 10, 290},
    {3540, 15, 300},
    {2520, 0, 880},
}};
inline constexpr int kCaptionHeight = 180;

inline constexpr Place kTrebleCaption{3900, 10, 570, 180};
inline constexpr Place kTrebleLevel{4500, 15, 270, 180};
inline constexpr Place kBassCaption{5090, 10, 400, 180};
inline constexpr Place kBassLevel{5500, 15, 270, 180};

// The arrow buttons' hit areas: treble up, treble down, bass up, bass down.
inline constexpr std::array<Place, 4> kArrowButtons{{
    {4800, 15, 240, 98},
    {4780, 110, 240, 98},
    {5790, 10, 240, 98},
    {5790, 110, 240, 98},
}};

inline constexpr std::array<Place, deck::kLastFrame + 1> kStripFrames{{
    {0, 10, 380, 190},
    {390, 15, 405, 180},
    {815, 10, 480, 190},
    {1300, 10, 450, 190},
    {1770, 10, 320, 190},
    {2100, 15, 340, 190},
    {3480, 15, 380, 190},
    {2460, 15, 1000, 190},
    {3870, 15, 900, 195},
    {5040, 10, 740, 190},
    {4780, 10, 240, 98},
    {4780, 110, 240, 98},
    {5790, 10, 240, 105},
    {5790, 110, 240, 98},
}};

struct Stroke {
    int x1, y1, x2, y2;
};
inline constexpr std::array<Stroke, 8> kArrowStrokes{{
    {4900, 10, 4810, 100},
    {4890, 10, 4980, 100},
    {4820, 110, 4910, 200},
    {4980, 100, 4890, 190},
    {5910, 10, 5820, 100},
    {5900, 10, 5990, 100},
    {5820, 110, 5910, 200},
    {5980, 100, 5880, 200},
}};

} // namespace main_layout
