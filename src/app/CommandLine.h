// The game's command line: --help and --version, answered before the
// application (and with it any display connection) exists, and Qt's own
// options, which are left in argv for Qt. Any other argument is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLineRequest {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    std::string fault;  ///< for Refuse: what is wrong, naming the argument
};

/// Any thread. Reads the arguments after the program name, left to right:
/// the first --help (-h) or --version decides; Qt's options (-platform,
/// -display, -style, ... with one dash or two, with their values) are let
/// through for Qt; anything else, or a Qt option without its value, is
/// refused. No arguments at all: Play.
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments);

/// Any thread. The --help text, naming the two folders the game lists
/// tilesets from as this process finds them.
std::string CommandLineUsage();

/// Main thread, first in main, before the application is created. Answers
/// --help and --version on standard output (status 0), and a refused
/// command line with one line and the usage on standard error (status 2).
/// Returns nothing when the game is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv);
