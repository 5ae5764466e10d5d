// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quillory::windows {

// Window geometry is given in twips: 1440 to the inch, so 15 to a logical pixel at 96 pixels to the
// inch. Qt scales logical pixels on high-density screens.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

}  // namespace quillory::windows
