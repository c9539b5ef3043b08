// Precompiled once (target tevopch) and reused by every library, test program
// and the benchmark program: the standard library headers that most of our
// sources include. Only headers whose inclusion changes no meaning belong
// here, and each source still includes what it uses, so a build without
// precompiled headers (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON) stays correct.
// Kept lean on purpose: the compiler maps the whole precompiled image into
// every translation unit, so a header few sources use costs more than it saves.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
