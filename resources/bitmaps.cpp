#include "resources/bitmaps.h"

#include "resources/ids.h"

// The About box's button, 63 x 39 in 16 colours: a white crescent with a
// yellow calendar leaf and "Ok" in a dotted frame on blue; pressed, the same
// picture two pixels down and right without the raised edge.
#include "resources/about_ok.xpm"
#include "resources/about_ok_pressed.xpm"

const char* const* Bitmap(int bitmapId) {
  switch (bitmapId) {
    case id::bitmap::kAboutOk:
      return kAboutOkXpm;
    case id::bitmap::kAboutOkPressed:
      return kAboutOkPressedXpm;
    default:
      break;
  }
  return nullptr;
}
