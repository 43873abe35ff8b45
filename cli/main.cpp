// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Console.h"

// Runs the command on the console's channels and returns its exit status.
int main(int argc, char **argv)
{
    const auto channels = qorvel::cli::consoleChannels();
    return qorvel::cli::runQorvel(qorvel::cli::consoleArguments(argc, argv), *channels);
}
