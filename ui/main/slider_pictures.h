#pragma once
// The pictures and range the deck stores for its two volume sliders: a
// track of 13 x 60 pixels and a knob of 10 x 6 pixels, MaxValue 655.
#include <QVariantMap>

QVariantMap storedSliderProperties();
