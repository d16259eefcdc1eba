#pragma once

#include "CommandLine.h"

namespace App {

/// `--check-content`: checks the content under the asset root, prints every problem (one line each) and a
/// summary; returns 0 for sound content, else 1.
int CheckContent(const Options& options);

} // namespace App
