#pragma once
// The save dump for support and tests.
#include <iosfwd>

namespace game {

/// Prints every key of the preference store, sorted, one per line: key, store and value separated by
/// tabs. Secure values are shown decrypted; the installation number is never shown.
void DumpPrefs(std::ostream& out);

}  // namespace game
