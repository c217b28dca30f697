// The game's command line: what each argument list asks for, Qt's own
// options let through with their values, and the text of a refusal.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLineRequest::Action;

TEST(CommandLine, TellsHelpVersionQtOptionsAndRefusalsApart)
{
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string fault;
    } cases[] = {
        {{}, Action::Play, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--bogus"}, Action::Version, ""},  // the first that decides wins
        {{"-platform", "xcb", "--help"}, Action::Help, ""},
        // Qt's options, one dash or two, as Qt itself reads them.
        {{"-platform", "wayland"}, Action::Play, ""},
        {{"--platform", "offscreen", "-display", ":1", "-reverse"}, Action::Play, ""},
        {{"-style=fusion", "-qwindowgeometry", "640x480+0+0", "-nograb"}, Action::Play, ""},
        // A value that looks like an option is still the option's value.
        {{"-qwindowtitle", "--help"}, Action::Play, ""},
        {{"-platform"}, Action::Refuse, "option -platform needs a value"},
        {{"--bogus"}, Action::Refuse, "unknown option '--bogus'"},
        {{"-v"}, Action::Refuse, "unknown option '-v'"},
        {{"--help=yes"}, Action::Refuse, "unknown option '--help=yes'"},
        {{"-platform", "xcb", "Cats.ts"}, Action::Refuse, "unexpected argument 'Cats.ts'"},
        {{""}, Action::Refuse, "unexpected argument ''"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLineRequest request = ParseCommandLine(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.fault, c.fault);
    }
}

}  // namespace
