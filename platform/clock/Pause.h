#pragma once

#include <functional>

namespace platform {

// Blocks the calling thread, as the original Sleep did. Tests may install a
// shorter pause; the code path that pauses stays the same.
class Pause {
public:
    using Sleeper = std::function<void(int milliseconds)>;

    static void sleep(int milliseconds);
    // Installs a sleeper (empty restores the real one) and returns the previous.
    static Sleeper install(Sleeper sleeper);
};

} // namespace platform
