// The game's command line. Parsed before QApplication exists, so that --help
// and --version work without a display; Qt's options are recognised here
// only to be let through, and Qt takes them out of argv itself.
#include "CommandLine.h"

#include "data.h"
#include "Platform.h"

#include <cstdio>
#include <string_view>

namespace {

struct QtOption {
    const char* name;  ///< with one dash
    bool takesValue;
};

// The options QGuiApplication, QApplication and Qt's X11 platform read.
// Laid out by hand.
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true}, {"-qwindowtitle", true}, {"-session", true},
    {"-display", true}, {"-geometry", true}, {"-title", true}, {"-icon", true}, {"-name", true},
    {"-style", true}, {"-stylesheet", true},
    {"-reverse", false}, {"-widgetcount", false}, {"-nograb", false}, {"-dograb", false},
};
// clang-format on
// Given as "-style=fusion" rather than "-style fusion".
constexpr const char* kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

/// The Qt option `argument` is, or null. Qt reads "--platform" as "-platform".
const QtOption* FindQtOption(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    for (const QtOption& option : kQtOptions) {
        if (argument == option.name)
            return &option;
    }
    return nullptr;
}

bool IsJoinedQtOption(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    for (const char* prefix : kQtJoinedOptions) {
        if (argument.starts_with(prefix))
            return true;
    }
    return false;
}

CommandLineRequest Refusal(std::string fault)
{
    return {CommandLineRequest::Action::Refuse, std::move(fault)};
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--help" || argument == "-h")
            return {CommandLineRequest::Action::Help, {}};
        if (argument == "--version")
            return {CommandLineRequest::Action::Version, {}};
        if (IsJoinedQtOption(argument))
            continue;
        if (const QtOption* option = FindQtOption(argument)) {
            if (option->takesValue && ++k == arguments.size())
                return Refusal("option " + argument + " needs a value");
            continue;
        }
        if (argument.starts_with("-"))
            return Refusal("unknown option '" + argument + "'");
        return Refusal("unexpected argument '" + argument + "'");
    }
    return {};
}

std::string CommandLineUsage()
{
    char gameFolder[kNameSize];
    char ownFolder[kNameSize];
    ExecutableFolder(gameFolder, sizeof gameFolder);  // left empty when unknown
    const std::string game = gameFolder[0] ? gameFolder : "(the folder of the game's program)";
    const std::string own = PlayerTilesetFolder(ownFolder, sizeof ownFolder)
                                ? ownFolder
                                : "$XDG_DATA_HOME/kalvento/tilesets/ (no home folder is known)";
    // One line of the text a line.
    // clang-format off
    return "Usage: kalvento [--help | --version] [Qt options]\n"
           "\n"
           "Kalvento is the card game of concentration, drawn in 3-D with OpenGL. Click\n"
           "a tile to turn it over, then another: two that show the same picture vanish.\n"
           "Clear the board and a new one is dealt. The arrow keys move an outline over\n"
           "the board, and Space or Enter plays the outlined tile.\n"
           "\n"
           "The Tileset menu lists the tilesets (files NAME.ts, up to 32 in all) of the\n"
           "game's own folder, then those of your own folder:\n"
           "  " + game + "\n"
           "  " + own + "\n"
           "kalvento-tileset makes one from your own pictures and writes it there.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "  --version      show the version and exit\n"
           "Qt's standard options, such as -platform wayland or -display :1, are passed\n"
           "on to Qt.\n";
    // clang-format on
}

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineRequest request = ParseCommandLine(arguments);
    switch (request.action) {
    case CommandLineRequest::Action::Play:
        return std::nullopt;
    case CommandLineRequest::Action::Help:
        fputs(CommandLineUsage().c_str(), stdout);
        break;
    case CommandLineRequest::Action::Version:
        fputs("kalvento " KALVENTO_VERSION "\n", stdout);
        break;
    case CommandLineRequest::Action::Refuse:
        fprintf(stderr, "kalvento: %s\n\n%s", request.fault.c_str(), CommandLineUsage().c_str());
        return 2;
    }
    // A full disk or a closed pipe makes the answer fail: say so by the status.
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
