#pragma once
#include "platform/dialog.h"

// A notification handler that acts on a click only, as the dialogs' buttons do.
template <typename Handler>
auto OnClick(Handler handler) {
  return [handler](int code) {
    if (code == platform::kNotifyClick) handler();
  };
}
