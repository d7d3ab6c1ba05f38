#pragma once

class QString;

namespace platform {

// Loads Qt's own Simplified Chinese translation of its standard texts (the
// buttons of message boxes and the like) from Qt's translations directory,
// whatever the machine's locale: the interface is Chinese throughout. Without
// the file Qt keeps its English texts and the program runs on. A later call
// replaces what an earlier one loaded. Call once the QApplication exists.
// Returns whether the file was loaded.
bool installQtTranslation();
bool installQtTranslation(const QString &directory);

} // namespace platform
