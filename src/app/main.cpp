// The program: the command line, then one application object and its event
// loop. Start-up is the application's constructor, shutdown its destructor;
// the exit status is 0 also when start-up found something missing, and 1
// when there is too little address space, too few descriptors or no display
// to start with. Console lines still queued when main returns are written at
// exit, unless the console has stalled.
#include "AddressSpace.h"
#include "CommandLine.h"
#include "DescriptorLimit.h"
#include "DisplayCheck.h"
#include "KalventoApp.h"
#include "Platform.h"
#include "QtServices.h"

int main(int argc, char** argv)
{
    PrepareStandardStreams();  // before anything opens a file or a connection
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;  // --help, --version or a refused argument: no game
    if (!EnoughAddressSpace() || !EnoughDescriptorsFree() || !DisplayCanBeOpened(argc, argv))
        return 1;  // each says why
    RouteQtMessagesToConsole();
    KalventoApp app(argc, argv);
    app.exec();
    return 0;
}
