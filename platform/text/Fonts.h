#pragma once

namespace platform {

// Maps the face names of the window's design ("宋体", "SimSun") to the Song
// face that the set-up installs, and makes it the application's default font.
// Must run before any widget is laid out.
void installFonts();

} // namespace platform
