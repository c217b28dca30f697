// The program: one application object and its event loop. Start-up is the
// application's constructor, shutdown its destructor; the exit status is 0
// also when start-up found something missing.
#include "app/KalventoApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);  // each progress line leaves at once, also into a pipe
    KalventoApp app(argc, argv);
    app.exec();
    return 0;
}
