#pragma once

// The program's bitmaps by identifier (id::bitmap), in the XPM text form;
// nullptr for an identifier that names none.
const char* const* Bitmap(int bitmapId);
