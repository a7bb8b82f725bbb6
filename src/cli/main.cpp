// quorvale-cli: GUIDs on standard output for scripts, build steps and terminals.

#include "clirun.h"
#include "platform.h"

int main(int argc, char **argv)
{
    return RunCli(platform::ConsoleArguments(argc, argv));
}
