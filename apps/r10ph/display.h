// Whether the user's session has somewhere to show windows.
#pragma once

// A platform chosen by QT_QPA_PLATFORM, an X display (DISPLAY) or a Wayland one (WAYLAND_DISPLAY).
bool displayAvailable();
