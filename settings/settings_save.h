#pragma once
#include <string>

class QSettings;

// How writing settings went, in words the user can act on.
struct SettingsSave {
  bool ok = true;
  std::string fileName;  // where the settings are kept
  std::string reason;    // why they could not be written there
};

// What the last sync of these settings came to.
SettingsSave SettingsSaveOf(const QSettings& settings);
