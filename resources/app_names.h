#pragma once

// The names the program goes by outside itself, spelled once. Plain
// constants: the reminder agent, the window and the tests take them from
// here. The desktop files in desktop/ are data and spell the id themselves.
namespace id::app {

// The application's id: its name and interface on the session bus, its
// desktop entry and its icon.
inline constexpr const char* kAppId = "org.vespria.Vespria";
// The window's object on the session bus.
inline constexpr const char* kObjectPath = "/org/vespria/Vespria";
// Who the settings are kept under (QSettings): organisation and application.
inline constexpr const char* kOrganisation = "Vespria";
inline constexpr const char* kApplication = "Vespria";

}  // namespace id::app
