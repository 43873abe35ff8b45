// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Channels.h"

#include <memory>
#include <string>
#include <vector>

namespace qorvel::cli {

// The program's arguments without its name, as UTF-8 (on Windows taken as Unicode from the
// system, whatever the code page).
std::vector<std::string> consoleArguments(int argc, char **argv);

// The process's standard input, output and error, as bytes: UTF-8 in pipes and files.
std::unique_ptr<Channels> consoleChannels();

// How many cores this process may use, at least 1.
int availableCores();

} // namespace qorvel::cli
